#include "display/DibSurface.h"

#include <algorithm>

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
    return DibSurface(std::move(dc), std::move(bitmap), bits, width, height);
}

DibSurface::DibSurface(win::UniqueMemoryDC dc, win::UniqueBitmap bitmap, void* pixels, int width,
                       int height)
    : m_dc(std::move(dc)), m_bitmap(std::move(bitmap)),
      m_selection(std::make_unique<win::SelectedObject>(m_dc.get(), m_bitmap.get())),
      m_pixels(static_cast<std::uint32_t*>(pixels)), m_width(width), m_height(height) {}

std::uint32_t* DibSurface::Pixels() const {
    GdiFlush();
    return m_pixels;
}

void DibSurface::Clear() {
    std::fill_n(Pixels(), static_cast<std::size_t>(m_width) * m_height, 0u);
}

} // namespace nuv
