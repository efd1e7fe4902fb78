#include "app/core/BarPlacement.h"

#include <algorithm>

namespace nuv {

namespace {

int Scale(int extent, int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    return static_cast<int>(static_cast<long long>(extent) * clamped / 100);
}

} // namespace

BarOrigin PlaceBar(int workWidth, int workHeight, int barWidth, int barHeight, int leftPercent,
                   int topPercent) {
    BarOrigin origin{Scale(workWidth, leftPercent), Scale(workHeight, topPercent)};
    if (origin.x + barWidth > workWidth) {
        origin.x = workWidth - barWidth;
    }
    if (origin.y + barHeight > workHeight) {
        origin.y = workHeight - barHeight;
    }
    return origin;
}

} // namespace nuv
