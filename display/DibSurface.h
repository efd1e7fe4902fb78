// A transparent 32-bit surface of a given size in a memory device context compatible
// with a window's DC: what the layered windows draw into before they push it. Its
// pixels are a bottom-up DIB section, 0xAARRGGBB each, that may also be written directly.
#pragma once

#include "common/win/UniqueHandle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace nuv {

class DibSurface {
public:
    // Nothing when the memory DC or the DIB section cannot be made.
    static std::optional<DibSurface> Create(HDC compatibleWith, int width, int height);

    HDC dc() const { return m_dc.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixels, once GDI has finished what it was drawing into them.
    std::uint32_t* Pixels() const;
    // Makes every pixel transparent again.
    void Clear();

    DibSurface(DibSurface&&) = default;
    ~DibSurface() = default;

private:
    DibSurface(win::UniqueMemoryDC dc, win::UniqueBitmap bitmap, void* pixels, int width,
               int height);

    // Declared in this order so the bitmap is put back before the DC and both are freed.
    win::UniqueMemoryDC m_dc;
    win::UniqueBitmap m_bitmap;
    std::unique_ptr<win::SelectedObject> m_selection;
    std::uint32_t* m_pixels;
    int m_width;
    int m_height;
};

} // namespace nuv
