// The whole keyboard in one colour, going through colours 0 to 6 in turn; the colour
// lives in row 0 of SweepFrame, which is streamed as every row.
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/KeyFrame.h"

namespace kblight {

class CycleEffect {
public:
    static constexpr bool kStepsBeforeStreaming = false;

    explicit CycleEffect(KeyFrame& sweepFrame) : m_frame(sweepFrame) {}

    // Reads the colour now, so records copied while the effect runs show at its next step.
    void step(const EffectPalette& colours);
    const std::uint8_t* row(int) const { return m_frame.row(0); }

private:
    KeyFrame& m_frame;
    std::size_t m_next = 0;
};

} // namespace kblight
