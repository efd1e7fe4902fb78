#include "wndclass/Wnd.h"

#include <cwchar>
#include <exception>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr wchar_t kBoundProperty[] = L"NUV.CWnd";

// The message a window procedure of this layer is handling, for Default().
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
thread_local const CurrentMessage* t_current = nullptr;

// The innermost creation waiting for its window on this thread.
thread_local CreationBinding* t_pending = nullptr;

// Appends text to the fixed buffer, cut where it ends.
template <std::size_t N> void Append(wchar_t (&buffer)[N], const wchar_t* text) {
    const std::size_t used = std::wcslen(buffer);
    lstrcpynW(buffer + used, text, static_cast<int>(N - used));
}

// The overrides that the system's calls reach.
enum class Override { WindowProc, PreSubclassWindow, PostNcDestroy };

const wchar_t* OverrideName(Override where) {
    switch (where) {
    case Override::PreSubclassWindow:
        return L"PreSubclassWindow";
    case Override::PostNcDestroy:
        return L"PostNcDestroy";
    case Override::WindowProc:
        break;
    }
    return L"WindowProc";
}

// Writes to the debugger output which override of a window of which class an exception
// ended (for WindowProc with the message), and the exception's text. Fixed buffers:
// reporting must not throw itself.
void ReportHandlerException(HWND hwnd, Override where, UINT message, const char* what) noexcept {
    wchar_t className[256] = {};
    GetClassNameW(hwnd, className, 256);
    wchar_t whatText[512] = L"an exception that is not a std::exception";
    if (what) {
        whatText[0] = L'\0';
        MultiByteToWideChar(CP_UTF8, 0, what, -1, whatText, 511);
    }
    wchar_t messageText[32] = {};
    if (where == Override::WindowProc) {
        swprintf(messageText, 32, L" (message 0x%04X)", message);
    }
    wchar_t report[1024] = L"CWnd: an exception ended ";
    Append(report, OverrideName(where));
    Append(report, messageText);
    Append(report, L" of a window of class \"");
    Append(report, className);
    Append(report, L"\": ");
    Append(report, whatText);
    Append(report, L"\n");
    OutputDebugStringW(report);
}

// Runs an object's override where the system called in: an exception must not cross back
// into the system's code (the message dispatch, the hook chain), so it ends here, reported
// to the debugger output. False when one did.
template <typename Call>
bool CallWithoutThrowing(HWND hwnd, Override where, UINT message, Call call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ReportHandlerException(hwnd, where, message, e.what());
    } catch (...) {
        ReportHandlerException(hwnd, where, message, nullptr);
    }
    return false;
}

bool HasClass(HWND hwnd, const wchar_t* className) {
    wchar_t actual[256] = {};
    GetClassNameW(hwnd, actual, 256);
    return lstrcmpiW(actual, className) == 0;
}

} // namespace

// Window procedure of every bound window. Handlers never let an exception out.
LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const CurrentMessage current{message, wParam, lParam};
    const CurrentMessage* outer = t_current;
    t_current = &current;
    LRESULT result = 0;
    CallWithoutThrowing(hwnd, Override::WindowProc, message,
                        [&] { result = wnd->WindowProc(message, wParam, lParam); });
    t_current = outer;
    if (message == WM_NCDESTROY) {
        wnd->Unbind();
        if (!CreationBinding::IsCreating(wnd)) {
            CallWithoutThrowing(hwnd, Override::PostNcDestroy, message,
                                [wnd] { wnd->PostNcDestroy(); });
        }
    }
    return result;
}

CreationBinding::CreationBinding(CWnd* wnd, const wchar_t* className)
    : m_wnd(wnd), m_className(className), m_outer(t_pending),
      m_hook(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
    t_pending = this;
}

CreationBinding::~CreationBinding() {
    t_pending = m_outer;
}

bool CreationBinding::IsCreating(const CWnd* wnd) {
    for (const CreationBinding* binding = t_pending; binding; binding = binding->m_outer) {
        if (binding->m_wnd == wnd) {
            return true;
        }
    }
    return false;
}

LRESULT CALLBACK CreationBinding::Hook(int code, WPARAM wParam, LPARAM lParam) {
    CreationBinding* pending = t_pending;
    bool refused = false;
    if (code == HCBT_CREATEWND && pending && pending->m_waiting) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        if (HasClass(hwnd, pending->m_className)) {
            pending->m_waiting = false;
            refused = !pending->BindAndPrepare(hwnd);
        }
    }
    const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
    // A nonzero answer to HCBT_CREATEWND makes the system destroy the new window: its
    // creation fails.
    return refused ? 1 : next;
}

bool CreationBinding::BindAndPrepare(HWND hwnd) {
    m_wnd->Bind(hwnd);
    if (CallWithoutThrowing(hwnd, Override::PreSubclassWindow, 0,
                            [this] { m_wnd->PreSubclassWindow(); })) {
        return true;
    }
    m_wnd->Unbind();
    return false;
}

CWnd::~CWnd() {
    // An object destroyed while its window lives leaves the window to its class.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        Unbind();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? static_cast<CWnd*>(GetPropW(hwnd, kBoundProperty)) : nullptr;
}

void CWnd::Bind(HWND hwnd) {
    m_hWnd = hwnd;
    SetPropW(hwnd, kBoundProperty, this);
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoundWindowProc)));
}

void CWnd::Unbind() {
    if (m_pfnSuper) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    RemovePropW(m_hWnd, kBoundProperty);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
}

BOOL CWnd::DestroyWindow() {
    // The object may delete itself while the window goes: nothing touches it after.
    HWND hwnd = m_hWnd;
    return hwnd ? ::DestroyWindow(hwnd) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) {
        return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

bool CWnd::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT*) {
    return false;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) {
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    return t_current ? DefWindowProc(t_current->message, t_current->wParam, t_current->lParam) : 0;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
    HWND created = nullptr;
    {
        CreationBinding binding(this, className);
        created = CreateWindowExW(
            exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
            rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), param);
    }
    return created != nullptr && m_hWnd == created;
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

void CWnd::SetWindowText(const wchar_t* text) {
    ::SetWindowTextW(m_hWnd, text);
}

void CWnd::GetWindowRect(RECT* rect) const {
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(RECT* rect) const {
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) {
    return ::SetTimer(m_hWnd, id, elapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}

HWND CWnd::GetParent() const {
    return ::GetParent(m_hWnd);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (swpFlags) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    }
    return TRUE;
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption, type);
}

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    using Key = std::tuple<UINT, HCURSOR, HBRUSH, HICON>;
    static std::map<Key, std::wstring> registered;
    const Key key{classStyle, cursor, background, icon};
    auto found = registered.find(key);
    if (found != registered.end()) {
        return found->second.c_str();
    }
    wchar_t name[96];
    swprintf(name, 96, L"NUV:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
             static_cast<void*>(background), static_cast<void*>(icon));
    WNDCLASSW wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    if (!RegisterClassW(&wc)) {
        return nullptr;
    }
    return registered.emplace(key, name).first->second.c_str();
}
