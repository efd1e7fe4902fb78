// Two bars of two columns that meet in the middle and part again; BarRow is streamed
// as every row, so the bars run the full height of the keyboard.
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/KeyFrame.h"

namespace kblight {

class BarsEffect {
public:
    static constexpr bool kStepsBeforeStreaming = false;

    // Clears the four edge columns; the rest of BarRow keeps what the last run left.
    explicit BarsEffect(RowImage& barRow);

    // Inward the left bar takes colour 1 and the right bar colour 0, outward both colour 2.
    void step(const EffectPalette& colours);
    const std::uint8_t* row(int) const { return m_row.data(); }

private:
    void paintBars(const ZoneColour& left, const ZoneColour& right);

    RowImage& m_row;
    int m_leftBarColumn = 0; // the left bar's first column; the right bar mirrors it
    bool m_inward = true;
};

} // namespace kblight
