// The paint device context of one WM_PAINT: painting begins on construction and ends
// on destruction.
#pragma once

#include "wndclass/Wnd.h"

class CPaintDC {
public:
    explicit CPaintDC(CWnd* wnd) : m_hwnd(wnd->m_hWnd), m_hDC(BeginPaint(m_hwnd, &m_ps)) {}
    ~CPaintDC() { EndPaint(m_hwnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps = {};
    HDC m_hDC;
};
