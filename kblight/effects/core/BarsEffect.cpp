#include "kblight/effects/core/BarsEffect.h"

namespace kblight {

BarsEffect::BarsEffect(RowImage& barRow) : m_row(barRow) {
    for (int c : {0, 1, 19, 20}) {
        paintColumn(m_row, c, kBlack);
    }
}

void BarsEffect::paintBars(const ZoneColour& left, const ZoneColour& right) {
    paintColumn(m_row, m_leftBarColumn, left);
    paintColumn(m_row, m_leftBarColumn + 1, left);
    paintColumn(m_row, 19 - m_leftBarColumn, right);
    paintColumn(m_row, 20 - m_leftBarColumn, right);
}

void BarsEffect::step(const EffectPalette& colours) {
    if (m_inward) {
        paintColumn(m_row, m_leftBarColumn, kBlack);
        paintColumn(m_row, 20 - m_leftBarColumn, kBlack);
        ++m_leftBarColumn;
        paintBars(colours[1], colours[0]);
        m_inward = m_leftBarColumn != 9;
    } else {
        paintColumn(m_row, m_leftBarColumn + 1, kBlack);
        paintColumn(m_row, 19 - m_leftBarColumn, kBlack);
        --m_leftBarColumn;
        paintBars(colours[2], colours[2]);
        m_inward = m_leftBarColumn == 0;
    }
}

} // namespace kblight
