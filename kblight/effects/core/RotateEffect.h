// BuiltInPicture turning: three nested rectangular rings move one position clockwise,
// the inner two resting during part of each 25-step cycle.
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/KeyFrame.h"

namespace kblight {

constexpr int kRotateRings = 3;
constexpr int kRotatePhases = 25;

class RotateEffect {
public:
    static constexpr bool kStepsBeforeStreaming = false;

    RotateEffect();

    void step(const EffectPalette& colours);
    const std::uint8_t* row(int r) const { return m_frame.row(r); }
    const KeyFrame& frame() const { return m_frame; }

private:
    KeyFrame m_frame;
    int m_phase = 0;
};

// Bit t set: ring t stays in place in this phase.
constexpr unsigned restingRings(int phase) {
    return phase < 4 ? 6u : phase < 8 ? 4u : 0u;
}

} // namespace kblight
