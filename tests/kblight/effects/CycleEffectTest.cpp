#include "kblight/effects/core/EffectRoutines.h"
#include "tests/kblight/effects/RecordingHost.h"

#include <gtest/gtest.h>

namespace kblight::test {
namespace {

// Every row of the frame shows the same colour in every column.
void expectWholeKeyboard(const StreamedFrame& frame, const Cell& colour) {
    ASSERT_EQ(frame.size(), 6u);
    for (const RowImage& row : frame) {
        for (int c = 0; c < kFrameColumns; ++c) {
            ASSERT_EQ(cellOf(row, c), colour);
        }
    }
}

TEST(CycleEffect, FrozenSpeedStreamsRowZeroOfSweepFrameForEver) {
    EffectFrameBuffers frames;
    RecordingHost host;
    host.effectSpeed = 11;
    host.framesToRun = 40;

    runCycleEffect(host, frames);

    for (const auto& f : host.frames) {
        expectWholeKeyboard(f, kWhiteCell);
    }
}

TEST(CycleEffect, FrozenSpeedStreamsWhatTheLastSweepLeftInRowZero) {
    EffectFrameBuffers frames;
    RecordingHost sweep;
    sweep.effectVariant = 3;
    runSweepEffect(sweep, frames);

    RecordingHost host;
    host.effectSpeed = 11;
    host.framesToRun = 3;
    runCycleEffect(host, frames);

    for (const auto& f : host.frames) {
        for (const RowImage& row : f) {
            EXPECT_EQ(row, sweep.frames[0][0]);
        }
    }
}

TEST(CycleEffect, GoesThroughTheSevenColoursIgnoringEnableBytes) {
    EffectFrameBuffers frames;
    RecordingHost host;
    EffectPalette palette = distinctPalette();
    palette[3].enable = 0;
    host.palette = palette;
    host.framesToRun = 10;

    runCycleEffect(host, frames);

    // The step follows each frame: frame 0 shows SweepFrame as found, frame k colour k - 1.
    expectWholeKeyboard(host.frames[0], kWhiteCell);
    for (std::size_t k = 1; k < host.frames.size(); ++k) {
        expectWholeKeyboard(host.frames[k], cellOf(palette[(k - 1) % 7]));
    }
    // Only row 0 of SweepFrame changes.
    EXPECT_EQ(frames.sweepFrame.row(1)[0], 0xFF);
}

// A host whose colours change after a given frame, as when a refused Set_Row_LED copies
// new records while the cycle runs.
class ChangingColoursHost : public RecordingHost {
public:
    EffectPalette later{};
    EffectPalette colours() const override {
        return frames.size() >= 2 ? later : RecordingHost::colours();
    }
};

TEST(CycleEffect, ReadsItsNextColourFromTheRecordsCopiedMeanwhile) {
    EffectFrameBuffers frames;
    ChangingColoursHost host;
    host.later[1] = ZoneColour{0, 1, 2, 3};
    host.framesToRun = 3;

    runCycleEffect(host, frames);

    expectWholeKeyboard(host.frames[1], cellOf(distinctPalette()[0]));
    expectWholeKeyboard(host.frames[2], Cell{1, 2, 3});
}

} // namespace
} // namespace kblight::test
