#include "kblight/effects/core/EffectRoutines.h"
#include "tests/kblight/effects/RecordingHost.h"

#include <gtest/gtest.h>

namespace kblight::test {
namespace {

Cell cellAt(const StreamedFrame& frame, int row, int column) {
    return cellOf(frame[row], column);
}

int countCells(const StreamedFrame& frame, const Cell& colour) {
    int n = 0;
    for (int r = 0; r < kFrameRows; ++r) {
        for (int c = 0; c < kFrameColumns; ++c) {
            n += cellAt(frame, r, c) == colour;
        }
    }
    return n;
}

// Number of frames whose content differs from the frame before, counting the first
// frame as a change when it differs from the initial SweepFrame.
int countChanges(const std::vector<StreamedFrame>& frames, const StreamedFrame& before) {
    int changes = 0;
    const StreamedFrame* previous = &before;
    for (const auto& f : frames) {
        changes += f != *previous;
        previous = &f;
    }
    return changes;
}

StreamedFrame asStreamed(const KeyFrame& frame) {
    StreamedFrame rows(kFrameRows);
    for (int r = 0; r < kFrameRows; ++r) {
        std::copy_n(frame.row(r), kRowBytes, rows[r].begin());
    }
    return rows;
}

struct SweepCase {
    std::uint8_t variant;
    int steps;
    int firstRow, firstColumn;         // a cell the first step paints
    int untouchedRow, untouchedColumn; // a cell the first step leaves alone
};

class SweepVariant : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepVariant, PaintsTheWholeFrameInItsNumberOfStepsThenHolds) {
    const SweepCase c = GetParam();
    EffectFrameBuffers frames;
    RecordingHost host;
    host.effectVariant = c.variant;
    host.framesToRun = 30;
    const StreamedFrame initial = asStreamed(frames.sweepFrame);

    EXPECT_EQ(runSweepEffect(host, frames), EffectEnd::Stopped);

    ASSERT_EQ(host.frames.size(), 30u);
    EXPECT_EQ(countChanges(host.frames, initial), c.steps);
    const Cell painted = cellOf(distinctPalette()[0]);
    EXPECT_EQ(cellAt(host.frames[0], c.firstRow, c.firstColumn), painted);
    EXPECT_NE(cellAt(host.frames[0], c.untouchedRow, c.untouchedColumn), painted);
    EXPECT_EQ(countCells(host.frames[c.steps - 1], painted), kFramePositions);
    EXPECT_EQ(host.frames.back(), host.frames[c.steps - 1]);
}

INSTANTIATE_TEST_SUITE_P(Variants, SweepVariant,
                         ::testing::Values(SweepCase{1, 20, 3, 1, 3, 2},   // columns left to right
                                           SweepCase{2, 20, 3, 20, 3, 18}, // right to left
                                           SweepCase{3, 6, 0, 7, 1, 7},    // rows top down
                                           SweepCase{4, 6, 5, 7, 4, 7}));  // rows bottom up

TEST(SweepEffect, VariantZeroStreamsSweepFrameUnchanged) {
    EffectFrameBuffers frames;
    frames.sweepFrame.bytes[100] = 0x42;
    const StreamedFrame initial = asStreamed(frames.sweepFrame);
    RecordingHost host;
    host.effectVariant = 0;
    host.framesToRun = 5;

    runSweepEffect(host, frames);

    for (const auto& f : host.frames) {
        EXPECT_EQ(f, initial);
    }
}

TEST(SweepEffect, SpeedSetsTheFramesBetweenSteps) {
    struct Case {
        std::uint8_t speed;
        int frames;
        int changes;
    };
    for (const Case c : {Case{0, 10, 10}, Case{1, 10, 5}, Case{2, 12, 4}, Case{11, 40, 0}}) {
        EffectFrameBuffers frames;
        const StreamedFrame initial = asStreamed(frames.sweepFrame);
        RecordingHost host;
        host.effectVariant = 1;
        host.effectSpeed = c.speed;
        host.framesToRun = c.frames;

        runSweepEffect(host, frames);

        EXPECT_EQ(countChanges(host.frames, initial), c.changes) << "speed " << int(c.speed);
    }
}

TEST(SweepEffect, StepsBeforeItStreamsOnceTheCountdownRunsOut) {
    EffectFrameBuffers frames;
    const StreamedFrame initial = asStreamed(frames.sweepFrame);
    RecordingHost host;
    host.effectVariant = 1;
    host.effectSpeed = 2;
    host.framesToRun = 6;

    runSweepEffect(host, frames);

    // Countdown 2, 1, then a step in the third frame itself.
    EXPECT_EQ(host.frames[0], initial);
    EXPECT_EQ(host.frames[1], initial);
    EXPECT_NE(host.frames[2], initial);
    EXPECT_EQ(host.frames[3], host.frames[2]);
    EXPECT_NE(host.frames[5], host.frames[4]);
}

TEST(SweepEffect, ColourGoesIntoPlanesThirdSecondFirst) {
    EffectFrameBuffers frames;
    RecordingHost host;
    host.effectVariant = 1;
    host.palette = EffectPalette{ZoneColour{1, 0x11, 0x22, 0x33}};

    runSweepEffect(host, frames);

    const RowImage& row = host.frames[0][2];
    EXPECT_EQ(row[0], 0x33);  // plane A, column 0
    EXPECT_EQ(row[22], 0x22); // plane B, column 1
    EXPECT_EQ(row[42], 0x11); // plane C, column 0
    EXPECT_EQ(row[2], 0xFF);  // column 2 not yet swept
}

TEST(SweepEffect, DisabledOrMissingColourSweepsBlack) {
    for (const bool missing : {false, true}) {
        EffectFrameBuffers frames;
        RecordingHost host;
        host.effectVariant = 3;
        if (missing) {
            host.palette.reset();
        } else {
            host.palette = EffectPalette{ZoneColour{0, 0x11, 0x22, 0x33}};
        }

        runSweepEffect(host, frames);

        EXPECT_EQ(cellAt(host.frames[0], 0, 5), kBlackCell);
    }
}

TEST(SweepEffect, StoppedSweepReleasesTheColoursAndFailedOneKeepsThem) {
    EffectFrameBuffers frames;
    RecordingHost stopped;
    EXPECT_EQ(runSweepEffect(stopped, frames), EffectEnd::Stopped);
    EXPECT_TRUE(stopped.coloursReleased);

    RecordingHost failed;
    failed.framesToRun = 10;
    failed.failingRow = 8;
    EXPECT_EQ(runSweepEffect(failed, frames), EffectEnd::TransferFailed);
    EXPECT_FALSE(failed.coloursReleased);
    ASSERT_EQ(failed.frames.size(), 2u);
    EXPECT_EQ(failed.frames[1].size(), 2u); // the rows before the failed one went out
}

TEST(SweepEffect, NewSweepPaintsOverWhatTheLastOneLeft) {
    EffectFrameBuffers frames;
    RecordingHost first;
    first.effectVariant = 1;
    first.framesToRun = 3;
    runSweepEffect(first, frames);

    RecordingHost second;
    second.effectVariant = 0;
    runSweepEffect(second, frames);

    EXPECT_EQ(second.frames[0], first.frames.back());
}

TEST(SweepEffect, LastRowZeroStreamsOnlyRowZero) {
    EffectFrameBuffers frames;
    RecordingHost host;
    host.effectLastRow = 0;
    host.framesToRun = 2;

    runSweepEffect(host, frames);

    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.frames[0].size(), 1u);
}

} // namespace
} // namespace kblight::test
