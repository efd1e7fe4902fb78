// The size of a text's outline, by which the popup centres its percentage text.
#pragma once

#include "display/GdiplusPtr.h"

namespace nuv {

struct TextSize {
    float width = 0;
    float height = 0;
};

// The bounding box of the text's outline added to a path with the font's family, style
// and size value (taken as an em size in pixels) and the given format.
TextSize MeasureTextSize(Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format,
                         const wchar_t* text);

} // namespace nuv
