// Software effects as the keyboard receives them, through the emulated controller. The
// effect thread runs inline and ends when the emulated device goes away.
#include "kblight/effects/core/SetRowLed.h"
#include "tests/kblight/support/LightingTestKit.h"

#include "kblight/include/KELVKB_DLL.h"

#include <gtest/gtest.h>

#include <set>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

constexpr std::uint8_t kSweep = 0x20, kBars = 0x22, kRings = 0x23, kRotate = 0x25, kCycle = 0x26;

std::array<::ZoneColour, 7> sevenColours() {
    std::array<::ZoneColour, 7> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto n = static_cast<std::uint8_t>(0x10 * (i + 1));
        colours[i] = {1, n, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2)};
    }
    return colours;
}

struct Colour {
    std::uint8_t first, second, third;
    bool operator==(const Colour& o) const {
        return first == o.first && second == o.second && third == o.third;
    }
};

Colour cellOf(const RowImage& row, int column) {
    return {row[kPlaneC + column], row[kPlaneB + column], row[kPlaneA + column]};
}

Colour colourOf(const ::ZoneColour& z) {
    return {z.first, z.second, z.third};
}

int changes(const std::vector<Frame>& frames) {
    int n = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        n += frames[i] != frames[i - 1];
    }
    return n;
}

class EffectStreaming : public ::testing::Test {
protected:
    // Streams the effect for the given number of whole frames; returns them.
    std::vector<Frame> play(std::uint8_t mode, std::uint8_t speed, std::uint8_t variant,
                            int frames) {
        lib.controller.clearTranscript();
        lib.removeAfterFrames(frames);
        EXPECT_EQ(Set_Row_LED(lib.library, 1, mode, speed, colours.data(), variant), 240);
        lib.controller.setFaults({});
        return streamedFrames(lib.controller);
    }

    LightingLibrary<> lib;
    std::array<::ZoneColour, 7> colours = sevenColours();
};

TEST_F(EffectStreaming, OneFrameIsSixRowsEachItsOwnOpenCommandReportAndClose) {
    lib.removeAfterFrames(1);
    Set_Row_LED(lib.library, 1, kCycle, 11, colours.data(), 0);

    Lines expected;
    const char* checks[] = {"E9", "E8", "E7", "E6", "E5", "E4"};
    for (int r = 0; r < 6; ++r) {
        expected.push_back("open write w");
        expected.push_back("set 16 00 0" + std::to_string(r) + " 00 00 00 00 " + checks[r]);
        expected.push_back("write 65");
        expected.push_back("close");
    }
    // The next frame's first row finds the device gone, and the effect ends.
    expected.insert(expected.end(),
                    {"open write w", "set 16 00 00 00 00 00 00 E9 rejected", "close"});
    EXPECT_EQ(lib.controller.wire(), expected);
    EXPECT_EQ(lib.library.state().EffectThread->exitCode(), 240);
}

TEST_F(EffectStreaming, SweepStepCountsAndSpeeds) {
    struct Case {
        std::uint8_t speed, variant;
        int frames, changes;
    };
    for (const Case c : {Case{0, 1, 30, 19}, Case{0, 2, 30, 19}, Case{0, 3, 12, 5},
                         Case{0, 4, 12, 5}, Case{3, 3, 40, 6}, Case{11, 1, 30, 0}}) {
        LightingLibrary<> fresh;
        fresh.removeAfterFrames(c.frames);
        Set_Row_LED(fresh.library, 1, kSweep, c.speed, colours.data(), c.variant);
        const auto frames = streamedFrames(fresh.controller);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(c.frames));
        // The sweep steps before it streams: at speed 0 the first frame already shows its
        // first step, so the 20 (or 6) steps show as one fewer change between frames.
        EXPECT_EQ(changes(frames), c.changes) << int(c.speed) << "/" << int(c.variant);
    }
}

TEST_F(EffectStreaming, SweepVariantZeroStreamsSweepFrameUnchanged) {
    const auto frames = play(kSweep, 0, 0, 5);
    ASSERT_EQ(frames.size(), 5u);
    for (const Frame& f : frames) {
        for (const RowImage& row : f) {
            EXPECT_EQ(std::set<std::uint8_t>(row.begin(), row.end()), std::set<std::uint8_t>{0xFF});
        }
    }
}

TEST_F(EffectStreaming, FrameBuffersKeepTheirContentBetweenRuns) {
    const Colour white{0xFF, 0xFF, 0xFF};
    const auto sweep = play(kSweep, 0, 1, 3);
    ASSERT_EQ(sweep.size(), 3u);
    EXPECT_TRUE(cellOf(sweep.back()[2], 3) == colourOf(colours[0]));
    EXPECT_TRUE(cellOf(sweep.back()[2], 4) == white);

    // The sweep took its fourth step before the frame whose first row failed; a new sweep
    // that does not move streams what it left.
    const auto again = play(kSweep, 0, 0, 2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(cellOf(again.front()[2], 4) == colourOf(colours[0]));
    EXPECT_TRUE(cellOf(again.front()[2], 5) == white);

    // The cycle's row 0 is the sweep's; frozen, every row shows it.
    const auto cycle = play(kCycle, 11, 0, 3);
    ASSERT_EQ(cycle.size(), 3u);
    for (const RowImage& row : cycle.front()) {
        EXPECT_EQ(row, again.front()[0]);
    }
}

TEST_F(EffectStreaming, CycleFrozenStreamsAllOnesWhenNothingRanBefore) {
    const auto frames = play(kCycle, 11, 0, 20);
    ASSERT_EQ(frames.size(), 20u);
    for (const Frame& f : frames) {
        for (const RowImage& row : f) {
            EXPECT_EQ(std::set<std::uint8_t>(row.begin(), row.end()), std::set<std::uint8_t>{0xFF});
        }
    }
}

TEST_F(EffectStreaming, BarsAtNineShowColourZeroInColumnTen) {
    const auto frames = play(kBars, 0, 0, 10);
    ASSERT_EQ(frames.size(), 10u);
    for (const RowImage& row : frames[9]) {
        EXPECT_TRUE(cellOf(row, 10) == colourOf(colours[0]));
        EXPECT_TRUE(cellOf(row, 9) == colourOf(colours[1]));
        EXPECT_TRUE(cellOf(row, 11) == colourOf(colours[0]));
    }
}

TEST_F(EffectStreaming, RingsFirstPassIsBlackAndCentreOnlyRepainted) {
    const auto frames = play(kRings, 0, 0, 43);
    ASSERT_EQ(frames.size(), 43u);
    const Colour black{0, 0, 0};
    for (int k = 0; k < 28; ++k) {
        EXPECT_TRUE(cellOf(frames[k][3], 10) == black) << k; // position 74
    }
    for (int k = 28; k < 42; ++k) {
        EXPECT_TRUE(cellOf(frames[k][3], 10) == colourOf(colours[0])) << k;
    }
    EXPECT_TRUE(cellOf(frames[42][3], 10) == colourOf(colours[1]));
    EXPECT_TRUE(cellOf(frames[15][0], 0) == colourOf(colours[0])); // ring 1 in the second pass
}

TEST_F(EffectStreaming, RotateOuterRingReturnsAfterFiftySteps) {
    const auto frames = play(kRotate, 0, 0, 52);
    ASSERT_EQ(frames.size(), 52u);
    // Frame k shows k steps. Ring 0 moves at every step and has 50 positions.
    const auto ring0 = [](const Frame& f) {
        std::vector<Colour> cells;
        for (int c = 0; c < 21; ++c)
            cells.push_back(cellOf(f[0], c));
        for (int r = 1; r < 6; ++r)
            cells.push_back(cellOf(f[r], 20));
        for (int c = 19; c >= 0; --c)
            cells.push_back(cellOf(f[5], c));
        for (int r = 4; r > 0; --r)
            cells.push_back(cellOf(f[r], 0));
        return cells;
    };
    EXPECT_TRUE(ring0(frames[50]) == ring0(frames[0]));
    EXPECT_FALSE(ring0(frames[25]) == ring0(frames[0]));
}

TEST_F(EffectStreaming, ModesWithoutRoutineEndAtOnceAndOtherModesFail) {
    for (const std::uint8_t mode : {0x21, 0x24, 0x27}) {
        Set_Row_LED(lib.library, 1, mode, 0, colours.data(), 0);
        EXPECT_TRUE(lib.controller.wire().empty());
        EXPECT_EQ(lib.library.state().EffectThread->exitCode(), 240);
    }
    Set_Row_LED(lib.library, 1, 0x30, 0, colours.data(), 0);
    EXPECT_EQ(lib.library.state().EffectThread->exitCode(), -1);
}

TEST_F(EffectStreaming, BusyStatusQueryHoldsEachRowForSixPausesThenSendsItAnyway) {
    lib.library.rows().StatusQueryBusy.store(1);
    lib.removeAfterTransfers(kTransfersPerRow);
    Set_Row_LED(lib.library, 1, kCycle, 11, colours.data(), 0);

    EXPECT_EQ(lib.controller.wire(),
              (Lines{"pause 10", "pause 10", "pause 10", "pause 10", "pause 10", "pause 10",
                     "open write w", "set 16 00 00 00 00 00 00 E9", "write 65", "close", "pause 10",
                     "pause 10", "pause 10", "pause 10", "pause 10", "pause 10", "open write w",
                     "set 16 00 01 00 00 00 00 E8 rejected", "close"}));
}

TEST_F(EffectStreaming, FailedRowEndsTheThreadAndTheKeyboardKeepsItsLastRows) {
    // Frame 2 of the cycle (colour 0) gets rows 0 to 2 through, then the device goes.
    lib.removeAfterTransfers(kTransfersPerFrame + 3 * kTransfersPerRow);
    EXPECT_EQ(Set_Row_LED(lib.library, 1, kCycle, 0, colours.data(), 0), 240);

    const auto rows = streamedRows(lib.controller);
    ASSERT_EQ(rows.size(), 9u);
    const EmulatedDeviceState device = lib.controller.deviceState();
    for (int r = 0; r < 6; ++r) {
        const bool fromSecondFrame = r < 3;
        const Colour expected = fromSecondFrame ? colourOf(colours[0]) : Colour{0xFF, 0xFF, 0xFF};
        RowImage row;
        std::copy(device.rows[r].begin(), device.rows[r].end(), row.begin());
        EXPECT_TRUE(cellOf(row, 4) == expected) << r;
    }
    // The thread handle stays until the next stop, which finds the thread ended.
    ASSERT_NE(lib.library.state().EffectThread, nullptr);
    lib.library.StopEffectThread();
    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
}

TEST_F(EffectStreaming, NoColoursEverGivenPaintsBlack) {
    lib.removeAfterFrames(2);
    Set_Row_LED(lib.library, 1, kCycle, 0, nullptr, 0);
    const auto frames = streamedFrames(lib.controller);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(cellOf(frames[1][2], 7) == (Colour{0, 0, 0}));
}

} // namespace
} // namespace kblight::test
