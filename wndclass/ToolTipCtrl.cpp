#include "wndclass/ToolTipCtrl.h"

#include "wndclass/Wnd.h"

#include <commctrl.h>

namespace {

constexpr size_t kMaxTipText = 1024;

TOOLINFOW ToolFor(CWnd* wnd, UINT_PTR id) {
    TOOLINFOW info = {};
    info.cbSize = sizeof info;
    info.hwnd = wnd->m_hWnd;
    if (id == 0) {
        // Tool id 0 names the whole window: the window handle is the tool's id.
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    } else {
        info.uId = id;
    }
    return info;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    m_window.reset(CreateWindowExW(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   parent ? parent->m_hWnd : nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    return m_window ? TRUE : FALSE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const wchar_t* text, const RECT* rect, UINT_PTR id) {
    if (!m_window || !wnd) {
        return FALSE;
    }
    TOOLINFOW info = ToolFor(wnd, id);
    if (rect) {
        info.rect = *rect;
    }
    info.lpszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(
        SendMessageW(m_window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id) {
    if (!m_window || !wnd || (text && wcslen(text) > kMaxTipText)) {
        return;
    }
    TOOLINFOW info = ToolFor(wnd, id);
    info.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(m_window.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
