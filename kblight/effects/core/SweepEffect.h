// A bar of colour 0 sweeping across SweepFrame, by column or by row, once.
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/KeyFrame.h"

namespace kblight {

class SweepEffect {
public:
    static constexpr bool kStepsBeforeStreaming = true;

    // Takes the colour once: colour 0 when enabled, else black.
    SweepEffect(KeyFrame& sweepFrame, const EffectPalette& colours, std::uint8_t variant);

    void step(const EffectPalette& colours);
    const std::uint8_t* row(int r) const { return m_frame.row(r); }

private:
    void fillRow();

    KeyFrame& m_frame;
    ZoneColour m_colour;
    std::uint8_t m_variant;
    int m_column;
    std::size_t m_rowOffset; // where the row to fill starts in the frame
    bool m_moving = true;
};

} // namespace kblight
