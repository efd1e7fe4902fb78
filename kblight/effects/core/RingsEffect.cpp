#include "kblight/effects/core/RingsEffect.h"

#include "kblight/effects/core/RingTable.h"

namespace kblight {

RingsEffect::RingsEffect(KeyFrame& ringFrame, const EffectPalette& colours)
    : m_frame(ringFrame), m_colours{colours[0], colours[1], colours[2]} {}

void RingsEffect::paintRing(int ring, const ZoneColour& colour) {
    const PositionRing& positions = RingTable[static_cast<std::size_t>(ring - 1)];
    for (std::size_t i = 0; i < positions.count; ++i) {
        paintPosition(m_frame, positions.positions[i], colour);
    }
}

void RingsEffect::step(const EffectPalette&) {
    // The centre is never cleared: it keeps its colour until the next run reaches it.
    if (m_ring != 0 && m_ring != kRingCount) {
        paintRing(m_ring, kBlack);
    }
    m_ring = m_ring == kRingCount ? 1 : m_ring + 1;
    paintRing(m_ring, m_current);
    if (m_ring == kRingCount) {
        m_current = m_colours[m_next];
        m_next = (m_next + 1) % m_colours.size();
    }
}

} // namespace kblight
