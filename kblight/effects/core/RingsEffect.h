// A ring of light running from the corners to the centre of RingFrame, the first run
// in black, then in colours 0, 1, 2, 0, ...
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/KeyFrame.h"

#include <array>

namespace kblight {

class RingsEffect {
public:
    static constexpr bool kStepsBeforeStreaming = false;

    // Copies colours 0 to 2 once; RingFrame keeps what the last run left.
    RingsEffect(KeyFrame& ringFrame, const EffectPalette& colours);

    void step(const EffectPalette& colours);
    const std::uint8_t* row(int r) const { return m_frame.row(r); }
    int ring() const { return m_ring; }

private:
    void paintRing(int ring, const ZoneColour& colour);

    KeyFrame& m_frame;
    std::array<ZoneColour, 3> m_colours;
    ZoneColour m_current = kBlack;
    std::size_t m_next = 0;
    int m_ring = 0;
};

} // namespace kblight
