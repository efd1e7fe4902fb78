#include "kblight/effects/core/BarsEffect.h"

namespace kblight {

BarsEffect::BarsEffect(RowImage& barRow) : m_row(barRow) {
    for (int c : {0, 1, 19, 20}) {
        paintColumn(m_row, c, kBlack);
    }
}

void BarsEffect::paintBars(const ZoneColour& left, const ZoneColour& right) {
    paintColumn(m_row, m_p, left);
    paintColumn(m_row, m_p + 1, left);
    paintColumn(m_row, 19 - m_p, right);
    paintColumn(m_row, 20 - m_p, right);
}

void BarsEffect::step(const EffectPalette& colours) {
    if (m_inward) {
        paintColumn(m_row, m_p, kBlack);
        paintColumn(m_row, 20 - m_p, kBlack);
        ++m_p;
        paintBars(colours[1], colours[0]);
        m_inward = m_p != 9;
    } else {
        paintColumn(m_row, m_p + 1, kBlack);
        paintColumn(m_row, 19 - m_p, kBlack);
        --m_p;
        paintBars(colours[2], colours[2]);
        m_inward = m_p == 0;
    }
}

} // namespace kblight
