#include "kblight/effects/core/SweepEffect.h"

#include <algorithm>

namespace kblight {

namespace {
constexpr std::size_t kLastRowOffset = kRowBytes * (kFrameRows - 1);

void paintColumnPair(KeyFrame& frame, int column, const ZoneColour& colour) {
    for (int r = 0; r < kFrameRows; ++r) {
        paintCell(frame, r, column, colour);
        paintCell(frame, r, column + 1, colour);
    }
}
} // namespace

SweepEffect::SweepEffect(KeyFrame& sweepFrame, const EffectPalette& colours, std::uint8_t variant)
    : m_frame(sweepFrame), m_colour(colours[0].enable != 0 ? colours[0] : kBlack),
      m_variant(variant), m_column(variant == 2 ? 19 : 0),
      m_rowOffset(variant == 4 ? kLastRowOffset : 0) {}

void SweepEffect::fillRow() {
    auto* row = m_frame.bytes.data() + m_rowOffset;
    std::fill_n(row + kPlaneA, kFrameColumns, m_colour.third);
    std::fill_n(row + kPlaneB, kFrameColumns, m_colour.second);
    std::fill_n(row + kPlaneC, kFrameColumns, m_colour.first);
}

void SweepEffect::step(const EffectPalette&) {
    if (!m_moving) {
        return;
    }
    switch (m_variant) {
    case 1:
        paintColumnPair(m_frame, m_column, m_colour);
        ++m_column;
        m_moving = m_column != 20;
        break;
    case 2:
        paintColumnPair(m_frame, m_column, m_colour);
        if (m_column == 0) {
            m_moving = false;
        } else {
            --m_column;
        }
        break;
    case 3:
        fillRow();
        m_moving = m_rowOffset != kLastRowOffset;
        m_rowOffset += kRowBytes;
        break;
    case 4:
        fillRow();
        m_moving = m_rowOffset != 0;
        if (m_moving) {
            m_rowOffset -= kRowBytes;
        }
        break;
    default:
        break;
    }
}

} // namespace kblight
