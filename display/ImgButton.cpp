#include "display/ImgButton.h"

#include "display/DibSurface.h"
#include "display/GdiplusPtr.h"
#include "display/IndicatorMessages.h"
#include "wndclass/PaintDC.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

namespace {

constexpr wchar_t kInitialTip[] = L"NUV";
constexpr wchar_t kWindowText[] = L"NUVICON";

} // namespace

BOOL CImgButton::CreateButton(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const wchar_t* windowClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), nullptr);
    if (!windowClass) {
        return FALSE;
    }
    return CreateEx(0, windowClass, nullptr, style, rect, parent, id, nullptr);
}

void CImgButton::PostNcDestroy() {
    delete this;
}

bool CImgButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_CREATE:
        *result = OnCreate();
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return true;
    case WM_LBUTTONDOWN:
        OnLButtonDown();
        return true;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return true;
    case WM_SETFOCUS:
        OnSetFocus();
        return true;
    case WM_KILLFOCUS:
        OnKillFocus();
        return true;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CImgButton::OnCreate() {
    if (Default() == -1) {
        return -1;
    }
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    m_toolTip.AddTool(this, kInitialTip, nullptr, 0);
    SendMessageW(m_toolTip.GetSafeHwnd(), TTM_ACTIVATE, TRUE, 0);
    SetWindowText(kWindowText);
    return 0;
}

void CImgButton::OnMouseMove(WPARAM flags, int x, int y) {
    if (m_state.OnMouseMove()) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 0;
        TrackMouseEvent(&track);
        Invalidate(FALSE);
    }
    MSG relayed = {};
    relayed.hwnd = m_hWnd;
    relayed.message = WM_MOUSEMOVE;
    relayed.wParam = flags;
    relayed.lParam = MAKELPARAM(x, y);
    relayed.time = 0;
    relayed.pt = POINT{x, y};
    SendMessageW(m_toolTip.GetSafeHwnd(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    Default();
}

void CImgButton::OnMouseLeave() {
    m_state.OnMouseLeave();
    Invalidate(FALSE);
}

void CImgButton::OnLButtonDown() {
    if (m_state.OnLButtonDown((GetStyle() & WS_TABSTOP) != 0)) {
        ::SetFocus(m_hWnd);
    }
    Invalidate(FALSE);
    Default();
}

void CImgButton::OnLButtonUp() {
    if (m_state.OnLButtonUp()) {
        Invalidate(FALSE);
        PostMessageW(GetParent(), WM_INDICATOR_CLICK, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    }
    Default();
}

void CImgButton::OnSetFocus() {
    Default();
    m_state.OnSetFocus();
    Invalidate(TRUE);
}

void CImgButton::OnKillFocus() {
    Default();
    m_state.OnKillFocus();
    Invalidate(TRUE);
}

void CImgButton::OnPaint() {
    CPaintDC paint(this);
    if (m_strPicturePath.empty()) {
        return;
    }
    RECT client = {};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    auto surface = nuv::DibSurface::Create(paint.GetSafeHdc(), width, height);
    if (!surface) {
        return;
    }
    DrawThemeParentBackground(m_hWnd, surface->dc(), &client);
    {
        nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface->dc());
        Gdiplus::GpImage* loaded = nullptr;
        nuv::gdip::GdipLoadImageFromFile(m_strPicturePath.c_str(), &loaded);
        nuv::ImagePtr picture(loaded);
        if (graphics && picture) {
            UINT pictureWidth = 0;
            UINT pictureHeight = 0;
            nuv::gdip::GdipGetImageWidth(picture.get(), &pictureWidth);
            nuv::gdip::GdipGetImageHeight(picture.get(), &pictureHeight);
            const nuv::PictureFrame frame =
                nuv::ButtonPictureFrame(pictureWidth, pictureHeight, m_state.m_bHot != 0);
            nuv::gdip::GdipDrawImageRectRect(
                graphics.get(), picture.get(), 0, 0, static_cast<Gdiplus::REAL>(width),
                static_cast<Gdiplus::REAL>(height), static_cast<Gdiplus::REAL>(frame.x), 0,
                static_cast<Gdiplus::REAL>(frame.width), static_cast<Gdiplus::REAL>(frame.height),
                Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
        }
    }
    BitBlt(paint.GetSafeHdc(), 0, 0, width, height, surface->dc(), 0, 0, SRCCOPY);
}
