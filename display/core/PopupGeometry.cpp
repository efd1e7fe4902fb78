#include "display/core/PopupGeometry.h"

namespace nuv {

std::optional<PopupSize> PopupSurfaceSize(unsigned width, unsigned height, int screenWidth) {
    double w = width;
    double h = height;
    if (screenWidth > kPopupScaleScreenWidth) {
        w *= 1.5;
        h *= 1.5;
    }
    if (w < 1 || h < 1 || w > kMaxPopupSide || h > kMaxPopupSide) {
        return std::nullopt;
    }
    // Truncation toward zero: a 33-pixel side becomes 49.
    return PopupSize{static_cast<int>(w), static_cast<int>(h)};
}

TextLayout PercentTextLayout(PopupSize surface, float textWidth) {
    return TextLayout{(static_cast<float>(surface.width) - textWidth) * 0.5f, -10.0f,
                      static_cast<float>(surface.width), static_cast<float>(surface.height)};
}

} // namespace nuv
