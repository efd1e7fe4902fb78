#include "kblight/effects/core/BarsEffect.h"
#include "kblight/effects/core/EffectRoutines.h"
#include "tests/kblight/effects/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>

namespace kblight::test {
namespace {

// The bar row as a string of 21 letters: '.' black, 'a'+i colour i of the palette,
// '?' anything else.
std::string picture(const RowImage& row, const EffectPalette& palette) {
    std::string s;
    for (int c = 0; c < kFrameColumns; ++c) {
        const Cell cell = cellOf(row, c);
        char ch = cell == kBlackCell ? '.' : '?';
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (cell == cellOf(palette[i])) {
                ch = static_cast<char>('a' + i);
            }
        }
        s += ch;
    }
    return s;
}

TEST(BarsEffect, BarsMeetInColumnTenWithTheRightBarsColourAndPartAgain) {
    EffectFrameBuffers frames;
    RecordingHost host;
    host.palette = distinctPalette();
    host.palette->at(0).enable = 0; // enable bytes play no part
    host.framesToRun = 21;

    runBarsEffect(host, frames);

    const char* expected[] = {
        ".....................", // as found: edge columns cleared, the rest black at load
        ".bb...............aa.", // p = 1
        "..bb.............aa..", "...bb...........aa...", "....bb.........aa....",
        ".....bb.......aa.....", "......bb.....aa......", ".......bb...aa.......",
        "........bb.aa........",
        ".........baa.........", // p = 9: column 10 shows colour 0
        "........cc.cc........", // outward in colour 2
        ".......cc...cc.......", "......cc.....cc......", ".....cc.......cc.....",
        "....cc.........cc....", "...cc...........cc...", "..cc.............cc..",
        ".cc...............cc.",
        "cc.................cc", // p = 0
        ".bb...............aa.", // inward again
        "..bb.............aa..",
    };
    ASSERT_EQ(host.frames.size(), std::size(expected));
    for (std::size_t k = 0; k < host.frames.size(); ++k) {
        ASSERT_EQ(host.frames[k].size(), 6u);
        for (const RowImage& row : host.frames[k]) {
            EXPECT_EQ(picture(row, *host.palette), expected[k]) << "frame " << k;
        }
    }
}

TEST(BarsEffect, StartsFromTheLastBarRowApartFromItsFourEdgeColumns) {
    EffectFrameBuffers frames;
    frames.barRow.fill(0x55);

    BarsEffect effect(frames.barRow);

    for (int c = 0; c < kFrameColumns; ++c) {
        const bool edge = c < 2 || c > 18;
        const Cell expected = edge ? kBlackCell : Cell{0x55, 0x55, 0x55};
        EXPECT_EQ(cellOf(frames.barRow, c), expected) << c;
    }
}

} // namespace
} // namespace kblight::test
