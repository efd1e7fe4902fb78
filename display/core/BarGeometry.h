// The indicator bar's arithmetic: its size and background slices for a number of icon
// slots, the icons' places, the stored position percentages, the drag acceptance rule,
// the shift back into the work area and the visibility rule.
#pragma once

#include "display/core/Rect.h"

#include <array>
#include <optional>

namespace nuv {

constexpr int kBarSlotWidth = 24;
constexpr int kBarEndWidth = 5;
constexpr int kBarHeight = 28;
// "State"/"Desktop" value that allows the bar to be shown.
constexpr int kBarShownDesktopState = 8;

// 24 pixels per slot and the two 5-pixel ends.
int BarFrameWidth(int slots);

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct BarSlice {
    RectF source;
    RectF destination;
};

// Left end, stretched middle and right end of the 34 x 28 background for the slots.
std::array<BarSlice, 3> BarSlices(int slots);

// The button of the icon at position index (0 = lowest IndicatorId), in the top layer.
Rect IndicatorRect(int index);

// A frame edge in screen coordinates as a percentage of the work area's extent,
// truncated toward zero; 0 for an empty extent.
int PositionPercent(int edge, int areaStart, int areaEnd);

// A drag proposal is kept when its top-left and bottom-right points both lie in the
// area, right and bottom edges excluded.
bool DragProposalAccepted(const Rect& proposal, const Rect& area);

// What a refused proposal falls back to before any proposal of the drag was accepted:
// the frame's rectangle at the press, pulled inside the area so that it passes the
// acceptance rule (to the area's top-left corner when it is larger than the area).
Rect DragFallback(const Rect& frame, const Rect& area);

// The frame's new left edge when its right edge lies beyond the work area's width.
std::optional<int> FitShiftedLeft(const Rect& frame, const Rect& workArea);

bool BarVisible(int desktopState, int indicatorCount);

} // namespace nuv
