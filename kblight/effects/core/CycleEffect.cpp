#include "kblight/effects/core/CycleEffect.h"

namespace kblight {

void CycleEffect::step(const EffectPalette& colours) {
    for (int c = 0; c < kFrameColumns; ++c) {
        paintCell(m_frame, 0, c, colours[m_next]);
    }
    m_next = (m_next + 1) % kEffectColourCount;
}

} // namespace kblight
