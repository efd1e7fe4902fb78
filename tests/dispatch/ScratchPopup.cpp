#include "tests/dispatch/ScratchPopup.h"

#include "display/DibSurface.h"
#include "display/PictureFile.h"

namespace testsupport {

namespace {

const wchar_t* RegisteredClass() {
    static const wchar_t* name = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ScratchPopup";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

} // namespace

ScratchPopup::ScratchPopup(int x, int y)
    : m_origin{x, y},
      m_window(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, RegisteredClass(),
                               L"ScratchPopup", WS_POPUP, x, y, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr)) {}

bool ScratchPopup::Show(const std::wstring& path) {
    nuv::ImagePtr picture = nuv::LoadPictureFile(path);
    if (!picture) {
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    nuv::gdip::GdipGetImageWidth(picture.get(), &width);
    nuv::gdip::GdipGetImageHeight(picture.get(), &height);
    win::WindowDC windowDC(m_window.get());
    auto surface =
        nuv::DibSurface::Create(windowDC.get(), static_cast<int>(width), static_cast<int>(height));
    if (!surface) {
        return false;
    }
    {
        nuv::GraphicsPtr graphics = nuv::GraphicsOnDC(surface->dc());
        nuv::gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeNone);
        nuv::gdip::GdipDrawImageRectI(graphics.get(), picture.get(), 0, 0, static_cast<INT>(width),
                                      static_cast<INT>(height));
    }
    SIZE extent = {static_cast<LONG>(width), static_cast<LONG>(height)};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (!UpdateLayeredWindow(m_window.get(), windowDC.get(), &m_origin, &extent, surface->dc(),
                             &source, 0, &blend, ULW_ALPHA)) {
        return false;
    }
    ShowWindow(m_window.get(), SW_SHOWNOACTIVATE);
    return true;
}

} // namespace testsupport
