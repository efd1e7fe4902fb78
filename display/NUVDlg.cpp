#include "display/NUVDlg.h"

#include "display/TextMeasure.h"
#include "display/core/PopupGeometry.h"
#include "resources/resource.h"

namespace {

// Opaque light grey, red = green = blue = 240.
constexpr Gdiplus::ARGB kPercentTextColour = 0xFFF0F0F0;
constexpr Gdiplus::REAL kPercentFontPoints = 14;

// Draws the picture scaled over the whole transparent surface, as GDI+ scales it.
void DrawScaled(HDC surface, const nuv::PremultipliedPicture& picture, int width, int height) {
    nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface);
    Gdiplus::GpBitmap* source = nullptr;
    // GDI+ only reads the kept pixels through this bitmap.
    nuv::gdip::GdipCreateBitmapFromScan0(
        picture.width, picture.height, picture.width * 4, PixelFormat32bppPARGB,
        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.pixels.data())), &source);
    nuv::ImagePtr ownedSource(source);
    if (!graphics || !ownedSource) {
        return;
    }
    nuv::gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeNone);
    nuv::gdip::GdipDrawImageRectI(graphics.get(), ownedSource.get(), 0, 0, width, height);
}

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
    if (id == m_nReleaseTimerId) {
        OnReleaseTimer();
        return;
    }
    KillTimer(id);
    OnHideTimer();
    Default();
}

void CNUVDlg::OnHideTimer() {
    ShowWindow(SW_HIDE);
    m_strPercent.clear();
    // Nothing taken before the hide may bring the popup back without a timer.
    m_pending.reset();
    m_pictures.Hidden(GetTickCount64());
    ArmReleaseTimer();
}

void CNUVDlg::ArmReleaseTimer() {
    KillTimer(m_nReleaseTimerId);
    const auto due = m_pictures.ReleaseDueAt();
    if (!due) {
        return;
    }
    const ULONGLONG now = GetTickCount64();
    SetTimer(m_nReleaseTimerId, *due > now ? static_cast<UINT>(*due - now) : USER_TIMER_MINIMUM);
}

void CNUVDlg::OnReleaseTimer() {
    KillTimer(m_nReleaseTimerId);
    if (!m_pictures.ReleaseIfIdle(GetTickCount64())) {
        // Early by a tick, or shown since: then the next hide sets the timer again.
        ArmReleaseTimer();
        return;
    }
    // The picture last shown goes too: a hidden popup draws nothing until its next show,
    // which takes a picture of its own.
    m_pPicture.reset();
    m_bPictureTaken = false;
    m_surface.reset();
}

BOOL CNUVDlg::DestroyWindow() {
    m_pPicture.reset();
    m_pending.reset();
    m_surface.reset();
    return COsdDialog::DestroyWindow();
}

void CNUVDlg::SetPercentText(const std::wstring& text) {
    m_strPercent = text;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CNUVDlg::ShowPicture(const std::wstring& path) {
    TakePicture(path);
    Present();
}

void CNUVDlg::TakePicture(const std::wstring& path) {
    m_pPicture.reset();
    std::optional<nuv::PictureTake> taken = m_pictures.Take(path);
    m_bPictureTaken = taken.has_value();
    RestartHideTimer();
    // Showing the window without a new surface would bring back an old picture that no
    // timer hides, so a picture that cannot be drawn is not taken.
    if (taken && nuv::PopupSurfaceSize(taken->size.width, taken->size.height,
                                       GetSystemMetrics(SM_CXSCREEN))) {
        m_pPicture = taken->pixels;
        m_pending = Presentation{std::move(*taken), m_strPercent};
    } else if (m_pending) {
        m_pending->fromLatestShow = false;
    }
}

void CNUVDlg::Present() {
    if (!m_pending) {
        return;
    }
    const Presentation shown = std::move(*m_pending);
    m_pending.reset();
    nuv::PictureCache::Picture pixels = m_pictures.Pixels(shown.picture);
    if (!pixels) {
        return;
    }
    if (shown.fromLatestShow) {
        m_pPicture = pixels;
    }
    if (RenderPopup(*pixels, shown.text) && !IsWindowVisible()) {
        ShowWindow(SW_SHOW);
    }
}

void CNUVDlg::RestartHideTimer() {
    if (!m_bPictureTaken) {
        return;
    }
    KillTimer(m_nHideTimerId);
    SetTimer(m_nHideTimerId, nuv::kPopupHideDelayMs);
}

nuv::DibSurface* CNUVDlg::SurfaceOf(int width, int height) {
    if (m_surface && m_surface->width() == width && m_surface->height() == height) {
        return &*m_surface;
    }
    m_surface.reset();
    win::WindowDC windowDC(m_hWnd);
    if (auto created = nuv::DibSurface::Create(windowDC.get(), width, height)) {
        m_surface.emplace(std::move(*created));
        return &*m_surface;
    }
    return nullptr;
}

bool CNUVDlg::RenderPopup(const nuv::PremultipliedPicture& picture, const std::wstring& text) {
    const auto size =
        nuv::PopupSurfaceSize(static_cast<unsigned>(picture.width),
                              static_cast<unsigned>(picture.height), GetSystemMetrics(SM_CXSCREEN));
    if (!size) {
        return false;
    }
    nuv::DibSurface* surface = SurfaceOf(size->width, size->height);
    if (!surface) {
        return false;
    }
    if (size->width == picture.width && size->height == picture.height) {
        // The kept pixels are what drawing the picture on a transparent surface gives.
        nuv::CopyToBottomUpDib(picture, surface->Pixels());
    } else {
        surface->Clear();
        DrawScaled(surface->dc(), picture, size->width, size->height);
    }
    if (!text.empty()) {
        nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface->dc());
        if (graphics) {
            nuv::gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeNone);
            DrawPercentText(graphics.get(), text, size->width, size->height);
        }
    }
    POINT destination = {nuv::kPopupX, nuv::kPopupY};
    SIZE extent = {size->width, size->height};
    POINT source = {0, 0};
    // No destination DC: it would only choose a palette, which a 32-bit surface has not.
    return UpdateLayeredWindow(m_hWnd, nullptr, &destination, &extent, surface->dc(), &source, 0,
                               &m_blend, ULW_ALPHA) != FALSE;
}

void CNUVDlg::DrawPercentText(Gdiplus::GpGraphics* graphics, const std::wstring& text, int width,
                              int height) {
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
    const TextSize measured = MeasureTextSize(ownedFont.get(), ownedFormat.get(), text.c_str());
    Gdiplus::GpSolidFill* fill = nullptr;
    gdip::GdipCreateSolidFill(kPercentTextColour, &fill);
    BrushPtr brush(fill);
    const TextLayout layout = PercentTextLayout(PopupSize{width, height}, measured.width);
    const Gdiplus::RectF rect(layout.x, layout.y, layout.width, layout.height);
    gdip::GdipDrawString(graphics, text.c_str(), -1, ownedFont.get(), &rect, ownedFormat.get(),
                         brush.get());
}
