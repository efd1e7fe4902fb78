#include "display/NUVDlg.h"

#include "display/DibSurface.h"
#include "display/PictureFile.h"
#include "display/TextMeasure.h"
#include "display/core/PopupGeometry.h"
#include "resources/resource.h"

namespace {

// Opaque light grey, red = green = blue = 240.
constexpr Gdiplus::ARGB kPercentTextColour = 0xFFF0F0F0;
constexpr Gdiplus::REAL kPercentFontPoints = 14;

} // namespace

CNUVDlg::CNUVDlg() : COsdDialog(IDD_NUV_DIALOG) {}

BOOL CNUVDlg::OnInitDialog() {
    COsdDialog::OnInitDialog();
    m_blend = BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_LAYERED));
    return TRUE;
}

bool CNUVDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_ERASEBKGND:
    case WM_HELP:
        *result = TRUE;
        return true;
    case WM_TIMER:
        OnTimer(wParam);
        *result = 0;
        return true;
    }
    return COsdDialog::OnWndMsg(message, wParam, lParam, result);
}

void CNUVDlg::OnTimer(UINT_PTR id) {
    KillTimer(id);
    ShowWindow(SW_HIDE);
    m_strPercent.clear();
    Default();
}

BOOL CNUVDlg::DestroyWindow() {
    m_pPicture.reset();
    return COsdDialog::DestroyWindow();
}

void CNUVDlg::ShowPicture(const std::wstring& path) {
    m_pPicture.reset();
    m_pPicture = nuv::LoadPictureFile(path);
    RestartHideTimer();
    // Showing the window without a new surface would bring back an old picture that no
    // timer hides.
    if (RenderPopup()) {
        ShowWindow(SW_SHOW);
    }
}

void CNUVDlg::RestartHideTimer() {
    if (!m_pPicture) {
        return;
    }
    KillTimer(m_nHideTimerId);
    SetTimer(m_nHideTimerId, m_nHideDelay);
}

bool CNUVDlg::RenderPopup() {
    if (!m_pPicture) {
        return false;
    }
    UINT pictureWidth = 0;
    UINT pictureHeight = 0;
    nuv::gdip::GdipGetImageWidth(m_pPicture.get(), &pictureWidth);
    nuv::gdip::GdipGetImageHeight(m_pPicture.get(), &pictureHeight);
    const auto size =
        nuv::PopupSurfaceSize(pictureWidth, pictureHeight, GetSystemMetrics(SM_CXSCREEN));
    if (!size) {
        return false;
    }
    win::WindowDC windowDC(m_hWnd);
    auto surface = nuv::DibSurface::Create(windowDC.get(), size->width, size->height);
    if (!surface) {
        return false;
    }
    {
        nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface->dc());
        if (graphics) {
            nuv::gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeNone);
            nuv::gdip::GdipDrawImageRectI(graphics.get(), m_pPicture.get(), 0, 0, size->width,
                                          size->height);
            if (!m_strPercent.empty()) {
                DrawPercentText(graphics.get(), size->width, size->height);
            }
        }
    }
    POINT destination = {nuv::kPopupX, nuv::kPopupY};
    SIZE extent = {size->width, size->height};
    POINT source = {0, 0};
    return UpdateLayeredWindow(m_hWnd, windowDC.get(), &destination, &extent, surface->dc(),
                               &source, 0, &m_blend, ULW_ALPHA) != FALSE;
}

void CNUVDlg::DrawPercentText(Gdiplus::GpGraphics* graphics, int width, int height) {
    using namespace nuv;
    Gdiplus::GpFontFamily* family = nullptr;
    gdip::GdipCreateFontFamilyFromName(L"Arial", nullptr, &family);
    FontFamilyPtr ownedFamily(family);
    Gdiplus::GpFont* font = nullptr;
    if (ownedFamily) {
        gdip::GdipCreateFont(ownedFamily.get(), kPercentFontPoints, Gdiplus::FontStyleRegular,
                             Gdiplus::UnitPoint, &font);
    }
    FontPtr ownedFont(font);
    if (!ownedFont) {
        return;
    }
    Gdiplus::GpStringFormat* format = nullptr;
    gdip::GdipCreateStringFormat(0, LANG_NEUTRAL, &format);
    StringFormatPtr ownedFormat(format);
    gdip::GdipSetStringFormatAlign(ownedFormat.get(), Gdiplus::StringAlignmentNear);
    gdip::GdipSetStringFormatLineAlign(ownedFormat.get(), Gdiplus::StringAlignmentCenter);
    const TextSize measured =
        MeasureTextSize(ownedFont.get(), ownedFormat.get(), m_strPercent.c_str());
    Gdiplus::GpSolidFill* fill = nullptr;
    gdip::GdipCreateSolidFill(kPercentTextColour, &fill);
    BrushPtr brush(fill);
    const TextLayout layout = PercentTextLayout(PopupSize{width, height}, measured.width);
    const Gdiplus::RectF rect(layout.x, layout.y, layout.width, layout.height);
    gdip::GdipDrawString(graphics, m_strPercent.c_str(), -1, ownedFont.get(), &rect,
                         ownedFormat.get(), brush.get());
}
