// Where the indicator bar goes from its stored position percentages.
#pragma once

namespace nuv {

struct BarOrigin {
    int x = 0;
    int y = 0;
};

// The percentages are clamped to 0..100 and applied to the work area's width and
// height; the bar is then pulled back so that it ends within them. The result is in
// screen coordinates, not offset by the work area's origin, and has no lower clamp.
BarOrigin PlaceBar(int workWidth, int workHeight, int barWidth, int barHeight, int leftPercent,
                   int topPercent);

} // namespace nuv
