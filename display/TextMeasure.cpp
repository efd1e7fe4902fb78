#include "display/TextMeasure.h"

namespace nuv {

TextSize MeasureTextSize(Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format,
                         const wchar_t* text) {
    Gdiplus::GpPath* created = nullptr;
    gdip::GdipCreatePath(Gdiplus::FillModeAlternate, &created);
    PathPtr path(created);
    if (!path) {
        return {};
    }
    Gdiplus::GpFontFamily* family = nullptr;
    gdip::GdipGetFamily(font, &family);
    FontFamilyPtr ownedFamily(family);
    Gdiplus::REAL size = 0;
    gdip::GdipGetFontSize(font, &size);
    INT style = 0;
    gdip::GdipGetFontStyle(font, &style);
    const Gdiplus::RectF layout(0, 0, 0, 0);
    gdip::GdipAddPathString(path.get(), text, -1, ownedFamily.get(), style, size, &layout, format);
    Gdiplus::RectF bounds;
    gdip::GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr);
    return TextSize{bounds.Width, bounds.Height};
}

} // namespace nuv
