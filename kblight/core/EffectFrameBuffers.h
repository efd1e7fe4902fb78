// The images the effects keep between runs for the life of the process.
#pragma once

#include "kblight/core/KeyFrame.h"

namespace kblight {

struct EffectFrameBuffers {
    KeyFrame sweepFrame = filledFrame(0xFF); // SweepFrame, also row 0 for CycleEffect
    RowImage barRow{};                       // BarRow
    KeyFrame ringFrame = filledFrame(0x00);  // RingFrame
};

} // namespace kblight
