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
      m_variant(variant), m_column(variant == 2 ? 19 : 0) {
    const bool fromBottom = variant == 4;
    m_a = fromBottom ? kLastRowOffset + kPlaneA : kPlaneA;
    m_b = fromBottom ? kLastRowOffset + kPlaneB : kPlaneB;
    m_d = fromBottom ? kLastRowOffset + kPlaneC : kPlaneC;
}

void SweepEffect::fillRowAtOffsets() {
    auto* bytes = m_frame.bytes.data();
    std::fill_n(bytes + m_a, kFrameColumns, m_colour.third);
    std::fill_n(bytes + m_b, kFrameColumns, m_colour.second);
    std::fill_n(bytes + m_d, kFrameColumns, m_colour.first);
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
        fillRowAtOffsets();
        m_moving = m_a != kLastRowOffset;
        m_a += kRowBytes;
        m_b += kRowBytes;
        m_d += kRowBytes;
        break;
    case 4:
        fillRowAtOffsets();
        m_moving = m_a != 0;
        if (m_moving) {
            m_a -= kRowBytes;
            m_b -= kRowBytes;
            m_d -= kRowBytes;
        }
        break;
    default:
        break;
    }
}

} // namespace kblight
