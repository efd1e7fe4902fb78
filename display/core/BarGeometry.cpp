#include "display/core/BarGeometry.h"

#include <algorithm>

namespace nuv {

namespace {

constexpr int kIconLeft = 4;
constexpr int kIconTop = 1;
constexpr int kIconSize = 24;

bool PointIn(int x, int y, const Rect& area) {
    return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}

} // namespace

int BarFrameWidth(int slots) {
    return kBarSlotWidth * slots + 2 * kBarEndWidth;
}

std::array<BarSlice, 3> BarSlices(int slots) {
    const float h = kBarHeight;
    const float middle = static_cast<float>(kBarSlotWidth) * static_cast<float>(slots);
    return {{
        {{0, 0, kBarEndWidth, h}, {0, 0, kBarEndWidth, h}},
        {{kBarEndWidth, 0, kBarSlotWidth, h}, {kBarEndWidth, 0, middle, h}},
        {{kBarEndWidth + kBarSlotWidth, 0, kBarEndWidth, h},
         {kBarEndWidth + middle, 0, kBarEndWidth, h}},
    }};
}

Rect IndicatorRect(int index) {
    const int left = kIconLeft + kIconSize * index;
    return Rect{left, kIconTop, left + kIconSize, kIconTop + kIconSize};
}

int PositionPercent(int edge, int areaStart, int areaEnd) {
    const long long extent = static_cast<long long>(areaEnd) - areaStart;
    if (extent <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(edge) * 100 / extent);
}

bool DragProposalAccepted(const Rect& proposal, const Rect& area) {
    return PointIn(proposal.left, proposal.top, area) &&
           PointIn(proposal.right, proposal.bottom, area);
}

Rect DragFallback(const Rect& frame, const Rect& area) {
    const int width = frame.Width();
    const int height = frame.Height();
    // The bottom-right point must stay one pixel inside the area.
    const int x = std::max(area.left, std::min(frame.left, area.right - 1 - width));
    const int y = std::max(area.top, std::min(frame.top, area.bottom - 1 - height));
    return Rect{x, y, x + width, y + height};
}

std::optional<int> FitShiftedLeft(const Rect& frame, const Rect& workArea) {
    const int width = workArea.Width();
    if (frame.right > width) {
        return width - frame.Width();
    }
    return std::nullopt;
}

bool BarVisible(int desktopState, int indicatorCount) {
    return desktopState == kBarShownDesktopState && indicatorCount != 0;
}

} // namespace nuv
