#include "display/DibSurface.h"

namespace nuv {

std::optional<DibSurface> DibSurface::Create(HDC compatibleWith, int width, int height) {
    win::UniqueMemoryDC dc(CreateCompatibleDC(compatibleWith));
    if (!dc) {
        return std::nullopt;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(4ULL * width * height);
    void* bits = nullptr;
    // A new DIB section is all zeros: fully transparent.
    win::UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        return std::nullopt;
    }
    return DibSurface(std::move(dc), std::move(bitmap));
}

DibSurface::DibSurface(win::UniqueMemoryDC dc, win::UniqueBitmap bitmap)
    : m_dc(std::move(dc)), m_bitmap(std::move(bitmap)),
      m_selection(std::make_unique<win::SelectedObject>(m_dc.get(), m_bitmap.get())) {}

} // namespace nuv
