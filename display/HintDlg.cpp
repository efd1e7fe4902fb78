#include "display/HintDlg.h"

#include "display/DibSurface.h"
#include "display/HintTopDlg.h"
#include "display/RectConvert.h"
#include "display/core/BarGeometry.h"
#include "resources/resource.h"
#include "wndclass/WinApp.h"

#include <windowsx.h>

namespace {

RECT WorkArea() {
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

} // namespace

CHintDlg::CHintDlg() : COsdDialog(IDD_HINT_DIALOG) {}

CHintTopDlg* CHintDlg::TopLayer() const {
    return m_pTopDlg && CWnd::FromHandlePermanent(m_hTopWnd) == m_pTopDlg ? m_pTopDlg : nullptr;
}

bool CHintDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_ERASEBKGND:
    case WM_HELP:
        *result = TRUE;
        return true;
    case WM_SETCURSOR:
        *result = OnSetCursor();
        return true;
    case WM_CREATE:
        *result = OnCreate();
        return true;
    case WM_MOVE:
        OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_MOVING:
        OnMoving(reinterpret_cast<RECT*>(lParam));
        *result = TRUE;
        return true;
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return true;
    }
    return COsdDialog::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CHintDlg::OnCreate() {
    if (Default() == -1) {
        return -1;
    }
    ShowWindow(SW_HIDE);
    auto* top = new CHintTopDlg;
    if (!top->Create(IDD_HINT_DIALOG, this)) {
        delete top;
        return 0;
    }
    m_pTopDlg = top;
    m_hTopWnd = top->m_hWnd;
    top->ShowWindow(SW_HIDE);
    return 0;
}

BOOL CHintDlg::OnInitDialog() {
    COsdDialog::OnInitDialog();
    m_blend = BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The frame moves at each step of a drag, so the top layer can follow it.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_LAYERED));
    RenderBar();
    return TRUE;
}

BOOL CHintDlg::DestroyWindow() {
    if (CHintTopDlg* top = TopLayer()) {
        top->DestroyWindow();
    }
    m_pTopDlg = nullptr;
    m_hTopWnd = nullptr;
    m_pBarPicture.reset();
    return COsdDialog::DestroyWindow();
}

void CHintDlg::RenderBar() {
    if (!m_pBarPicture || m_renderedCount == m_nIndicatorCount) {
        return;
    }
    const int width = nuv::BarFrameWidth(m_nIndicatorCount);
    const int height = nuv::kBarHeight;
    win::WindowDC windowDC(m_hWnd);
    auto surface = nuv::DibSurface::Create(windowDC.get(), width, height);
    if (!surface) {
        return;
    }
    RECT frame = {};
    GetWindowRect(&frame);
    MoveWindow(frame.left, frame.top, width, height, TRUE);
    {
        nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface->dc());
        if (graphics) {
            nuv::gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeNone);
            for (const nuv::BarSlice& slice : nuv::BarSlices(m_nIndicatorCount)) {
                nuv::gdip::GdipDrawImageRectRect(
                    graphics.get(), m_pBarPicture.get(), slice.destination.x, slice.destination.y,
                    slice.destination.width, slice.destination.height, slice.source.x,
                    slice.source.y, slice.source.width, slice.source.height, Gdiplus::UnitPixel,
                    nullptr, nullptr, nullptr);
            }
        }
    }
    SIZE extent = {width, height};
    POINT source = {0, 0};
    if (UpdateLayeredWindow(m_hWnd, windowDC.get(), nullptr, &extent, surface->dc(), &source, 0,
                            &m_blend, ULW_ALPHA)) {
        m_renderedCount = m_nIndicatorCount;
    }
}

void CHintDlg::FitAndShow() {
    RECT frame = {};
    GetWindowRect(&frame);
    if (const auto left = nuv::FitShiftedLeft(nuv::ToRect(frame), nuv::ToRect(WorkArea()))) {
        MoveWindow(*left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    }
    const int desktop = static_cast<int>(AfxGetApp()->GetProfileInt(L"State", L"Desktop", 0));
    const int show = nuv::BarVisible(desktop, m_nIndicatorCount) ? SW_SHOW : SW_HIDE;
    ShowWindow(show);
    if (CHintTopDlg* top = TopLayer()) {
        top->ShowWindow(show);
    }
}

void CHintDlg::FitAsIfRendered(int slots) {
    if (!m_pBarPicture) {
        return;
    }
    RECT frame = {};
    GetWindowRect(&frame);
    nuv::Rect rendered = nuv::ToRect(frame);
    rendered.right = rendered.left + nuv::BarFrameWidth(slots);
    if (const auto left = nuv::FitShiftedLeft(rendered, nuv::ToRect(WorkArea()))) {
        MoveWindow(*left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    }
}

void CHintDlg::OnSize(int cx, int cy) {
    Default();
    if (CHintTopDlg* top = TopLayer()) {
        top->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CHintDlg::OnLButtonDown(int x, int y) {
    m_bSavePending = TRUE;
    if (m_bMovable) {
        m_rcDragArea = WorkArea();
        RECT frame = {};
        GetWindowRect(&frame);
        m_rcLastGood =
            nuv::ToRECT(nuv::DragFallback(nuv::ToRect(frame), nuv::ToRect(m_rcDragArea)));
        // The caption press runs the system's move loop; it takes the press point in
        // screen coordinates.
        POINT press = {x, y};
        ClientToScreen(m_hWnd, &press);
        PostMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(press.x, press.y));
    }
    Default();
}

void CHintDlg::OnMoving(RECT* proposal) {
    Default();
    if (nuv::DragProposalAccepted(nuv::ToRect(*proposal), nuv::ToRect(m_rcDragArea))) {
        m_rcLastGood = *proposal;
    } else {
        *proposal = m_rcLastGood;
    }
}

void CHintDlg::OnMove(int x, int y) {
    Default();
    if (m_bSavePending) {
        RECT frame = {};
        GetWindowRect(&frame);
        const RECT area = WorkArea();
        CWinApp* app = AfxGetApp();
        app->WriteProfileInt(L"Position", L"Left",
                             nuv::PositionPercent(frame.left, area.left, area.right));
        app->WriteProfileInt(L"Position", L"Top",
                             nuv::PositionPercent(frame.top, area.top, area.bottom));
        ShowWindow(SW_SHOW);
        m_bSavePending = FALSE;
    }
    CHintTopDlg* top = TopLayer();
    if (top && m_bMovable) {
        top->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

BOOL CHintDlg::OnSetCursor() {
    if (m_bMovable) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}
