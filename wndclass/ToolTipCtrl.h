// A common-controls tooltip owned by one window object; the tooltip window goes with
// the object.
#pragma once

#include "common/win/UniqueHandle.h"

#include <windows.h>

class CWnd;

class CToolTipCtrl {
public:
    BOOL Create(CWnd* parent, DWORD style);
    // One tool for the whole window (tool id 0) or for a rectangle of it.
    BOOL AddTool(CWnd* wnd, const wchar_t* text, const RECT* rect = nullptr, UINT_PTR id = 0);
    // Texts longer than the control's 1024 characters are refused and leave the old text.
    void UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id = 0);

    HWND GetSafeHwnd() const { return m_window.get(); }

private:
    win::UniqueWindow m_window;
};
