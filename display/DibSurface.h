// A transparent 32-bit surface of a given size in a memory device context compatible
// with a window's DC: what the layered windows draw into before they push it.
#pragma once

#include "common/win/UniqueHandle.h"

#include <memory>
#include <optional>

namespace nuv {

class DibSurface {
public:
    // Nothing when the memory DC or the DIB section cannot be made.
    static std::optional<DibSurface> Create(HDC compatibleWith, int width, int height);

    HDC dc() const { return m_dc.get(); }

    DibSurface(DibSurface&&) = default;
    ~DibSurface() = default;

private:
    DibSurface(win::UniqueMemoryDC dc, win::UniqueBitmap bitmap);

    // Declared in this order so the bitmap is put back before the DC and both are freed.
    win::UniqueMemoryDC m_dc;
    win::UniqueBitmap m_bitmap;
    std::unique_ptr<win::SelectedObject> m_selection;
};

} // namespace nuv
