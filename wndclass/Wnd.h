// Window objects of the window-class layer. A CWnd is bound to its window from the
// window's creation on (a creation hook, so PreSubclassWindow runs before WM_CREATE),
// receives every message through the virtual WindowProc and its message map
// (OnWndMsg, which derived classes extend with named handlers), and is told in
// PostNcDestroy when its window is gone.
#pragma once

#include "common/win/UniqueHandle.h"

#include <windows.h>

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object bound to a window by this layer, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    HWND GetSafeHwnd() const { return m_hWnd; }

    virtual BOOL DestroyWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id, void* param);

    BOOL ShowWindow(int command);
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void SetWindowText(const wchar_t* text);
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void Invalidate(BOOL erase = TRUE);
    BOOL IsWindowVisible() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    BOOL KillTimer(UINT_PTR id);
    HWND GetParent() const;
    int GetDlgCtrlID() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

    HWND m_hWnd = nullptr;

protected:
    // Called in the creation hook, before the window gets WM_NCCREATE and WM_CREATE.
    virtual void PreSubclassWindow();
    // Called once the window has been destroyed and the object is unbound.
    virtual void PostNcDestroy();
    // The message map: true when the class handled the message, its result in *result.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window's own procedure (its class's) for any message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, passed on to the window's own procedure.
    LRESULT Default();

private:
    friend class CreationBinding;
    friend LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd);
    void Unbind();

    WNDPROC m_pfnSuper = nullptr;
};

// While it lives, the next window of the given class created on this thread is bound
// to the object. Creations may nest (a window created inside WM_CREATE of another).
// A window destroyed before its creation returns does not reach PostNcDestroy: the
// creation fails and the object stays with its creator. So does a window whose
// PreSubclassWindow throws: the object is unbound again and the creation refused.
class CreationBinding {
public:
    CreationBinding(CWnd* wnd, const wchar_t* className);
    ~CreationBinding();
    CreationBinding(const CreationBinding&) = delete;
    CreationBinding& operator=(const CreationBinding&) = delete;

    // True when wnd's window is being created by a binding on this thread.
    static bool IsCreating(const CWnd* wnd);

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    // False when the object could not prepare the window; it is then unbound.
    bool BindAndPrepare(HWND hwnd);

    CWnd* m_wnd;
    const wchar_t* m_className;
    CreationBinding* m_outer;
    win::UniqueHook m_hook;
    bool m_waiting = true;
};

// A window class registered once per distinct set of attributes, named by them.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon);
