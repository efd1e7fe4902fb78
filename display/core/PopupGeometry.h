// Where and how large the popup is drawn, and where its percentage text goes.
#pragma once

#include <optional>

namespace nuv {

// The popup's top-left corner on the screen, in physical pixels.
constexpr int kPopupX = 50;
constexpr int kPopupY = 60;

// The popup hides itself this long after it was last shown.
constexpr unsigned kPopupHideDelayMs = 2500;

// Screens wider than this show the popup 1.5 times as large.
constexpr int kPopupScaleScreenWidth = 3000;

// Largest side of a popup surface; a larger picture is not shown.
constexpr int kMaxPopupSide = 16384;

struct PopupSize {
    int width = 0;
    int height = 0;
};

// The surface size for a picture of width x height on a primary screen screenWidth
// pixels wide, or nothing when the picture is empty or too large to draw.
std::optional<PopupSize> PopupSurfaceSize(unsigned width, unsigned height, int screenWidth);

struct TextLayout {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The layout rectangle of the percentage text for a surface and a measured text width:
// with near alignment and centred lines, the text starts at x and its line is centred
// 10 pixels above the surface's middle.
TextLayout PercentTextLayout(PopupSize surface, float textWidth);

} // namespace nuv
