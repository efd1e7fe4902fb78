#include "kblight/effects/core/EffectRoutines.h"
#include "kblight/effects/core/RingTable.h"
#include "tests/kblight/effects/RecordingHost.h"

#include <gtest/gtest.h>

#include <set>

namespace kblight::test {
namespace {

Cell positionIn(const StreamedFrame& frame, int position) {
    return cellOf(frame[positionRow(position)], positionColumn(position));
}

std::set<int> ringPositions(int ring) {
    const PositionRing& r = RingTable[ring - 1];
    return {r.positions.begin(), r.positions.begin() + r.count};
}

constexpr Cell kLeftOver{0x77, 0x77, 0x77};
constexpr int kCentre = 74;

class RingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        frames.ringFrame = filledFrame(0x77); // what an earlier run left
        host.framesToRun = 45;
        runRingsEffect(host, frames);
        ASSERT_EQ(host.frames.size(), 45u);
    }

    EffectFrameBuffers frames;
    RecordingHost host;
};

TEST_F(RingsRun, FirstPassFromTheCornersToTheCentreIsBlack) {
    std::set<int> reached;
    for (int k = 1; k <= kRingCount; ++k) {
        const auto ring = ringPositions(k);
        reached.insert(ring.begin(), ring.end());
        for (int p = 1; p <= kFramePositions; ++p) {
            EXPECT_EQ(positionIn(host.frames[k], p), reached.count(p) ? kBlackCell : kLeftOver)
                << "step " << k << " position " << p;
        }
    }
}

TEST_F(RingsRun, LaterPassesRunInColoursZeroOneTwoClearingTheRingBehind) {
    const EffectPalette palette = distinctPalette();
    // Steps 15 to 28 are the second pass, in colour 0.
    for (int p : ringPositions(1)) {
        EXPECT_EQ(positionIn(host.frames[15], p), cellOf(palette[0]));
    }
    for (int p : ringPositions(2)) {
        EXPECT_EQ(positionIn(host.frames[16], p), cellOf(palette[0]));
    }
    for (int p : ringPositions(1)) {
        if (!ringPositions(2).count(p)) {
            EXPECT_EQ(positionIn(host.frames[16], p), kBlackCell);
        }
    }
    // Step 29 starts the third pass, in colour 1.
    for (int p : ringPositions(1)) {
        EXPECT_EQ(positionIn(host.frames[29], p), cellOf(palette[1]));
    }
}

TEST_F(RingsRun, CentreIsOnlyRepaintedNeverCleared) {
    const EffectPalette palette = distinctPalette();
    for (int k = 14; k < 28; ++k) {
        EXPECT_EQ(positionIn(host.frames[k], kCentre), kBlackCell) << k;
    }
    for (int k = 28; k < 42; ++k) {
        EXPECT_EQ(positionIn(host.frames[k], kCentre), cellOf(palette[0])) << k;
    }
    EXPECT_EQ(positionIn(host.frames[42], kCentre), cellOf(palette[1]));
}

TEST_F(RingsRun, NextRunStartsFromTheLastRingFrame) {
    // The last run stepped once more after its last frame.
    StreamedFrame left(kFrameRows);
    for (int r = 0; r < kFrameRows; ++r) {
        std::copy_n(frames.ringFrame.row(r), kRowBytes, left[r].begin());
    }
    EXPECT_NE(left, host.frames.back());

    RecordingHost next;
    runRingsEffect(next, frames);
    EXPECT_EQ(next.frames[0], left);
}

TEST(RingsEffect, CopiesItsColoursOnceAtTheStart) {
    class ChangingColoursHost : public RecordingHost {
    public:
        EffectPalette colours() const override {
            return frames.empty() ? distinctPalette() : EffectPalette{};
        }
    } host;
    EffectFrameBuffers frames;
    host.framesToRun = 16;

    runRingsEffect(host, frames);

    EXPECT_EQ(positionIn(host.frames[15], 1), cellOf(distinctPalette()[0]));
}

} // namespace
} // namespace kblight::test
