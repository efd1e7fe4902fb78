#include "kblight/effects/core/RotateEffect.h"
#include "kblight/effects/core/BuiltInPicture.h"
#include "kblight/effects/core/EffectRoutines.h"
#include "tests/kblight/effects/RecordingHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kblight::test {
namespace {

using CellPos = std::pair<int, int>; // row, column

// Ring t walked clockwise from its top-left cell.
std::vector<CellPos> clockwise(int t) {
    std::vector<CellPos> path;
    const int top = t, bottom = 5 - t, left = t, right = 20 - t;
    for (int c = left; c <= right; ++c)
        path.push_back({top, c});
    for (int r = top + 1; r <= bottom; ++r)
        path.push_back({r, right});
    for (int c = right - 1; c >= left; --c)
        path.push_back({bottom, c});
    for (int r = bottom - 1; r > top; --r)
        path.push_back({r, left});
    return path;
}

Cell cellIn(const KeyFrame& frame, CellPos at) {
    RowImage row;
    std::copy_n(frame.row(at.first), kRowBytes, row.begin());
    return cellOf(row, at.second);
}

// How far ring t has moved from BuiltInPicture: the smallest shift that explains the frame.
int shiftOfRing(const KeyFrame& frame, int t) {
    const auto path = clockwise(t);
    for (std::size_t shift = 0; shift < path.size(); ++shift) {
        bool matches = true;
        for (std::size_t i = 0; i < path.size() && matches; ++i) {
            matches =
                cellIn(frame, path[(i + shift) % path.size()]) == cellIn(BuiltInPicture, path[i]);
        }
        if (matches) {
            return static_cast<int>(shift);
        }
    }
    return -1;
}

TEST(RotateEffect, RingSizesAreFiftyFortyTwoThirtyFour) {
    EXPECT_EQ(clockwise(0).size(), 50u);
    EXPECT_EQ(clockwise(1).size(), 42u);
    EXPECT_EQ(clockwise(2).size(), 34u);
}

TEST(RotateEffect, OneStepMovesTheOuterRingOnePositionClockwise) {
    RotateEffect effect;
    effect.step({});
    const KeyFrame& f = effect.frame();
    const auto cellOld = [](int r, int c) { return cellIn(BuiltInPicture, {r, c}); };
    EXPECT_EQ(cellIn(f, {0, 5}), cellOld(0, 4));   // along the top row to the right
    EXPECT_EQ(cellIn(f, {3, 20}), cellOld(2, 20)); // down the last column
    EXPECT_EQ(cellIn(f, {5, 3}), cellOld(5, 4));   // along the bottom row to the left
    EXPECT_EQ(cellIn(f, {0, 0}), cellOld(1, 0));   // up the first column
    EXPECT_EQ(cellIn(f, {2, 2}), cellOld(2, 2));   // the inner rings rest in phase 0
}

TEST(RotateEffect, AfterTwentyFiveStepsRingsMoved25And21And17) {
    RotateEffect effect;
    for (int i = 0; i < 25; ++i) {
        effect.step({});
    }
    EXPECT_EQ(shiftOfRing(effect.frame(), 0), 25);
    EXPECT_EQ(shiftOfRing(effect.frame(), 1), 21);
    EXPECT_EQ(shiftOfRing(effect.frame(), 2), 17);
}

TEST(RotateEffect, InnerRingsRestByPhase) {
    RotateEffect effect;
    std::vector<int> ring1Moves, ring2Moves;
    int last1 = 0, last2 = 0;
    for (int i = 0; i < 10; ++i) {
        effect.step({});
        const int s1 = shiftOfRing(effect.frame(), 1), s2 = shiftOfRing(effect.frame(), 2);
        ring1Moves.push_back(s1 - last1);
        ring2Moves.push_back(s2 - last2);
        last1 = s1;
        last2 = s2;
    }
    EXPECT_EQ(ring1Moves, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ring2Moves, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(RotateEffect, EveryRunStartsFromTheBuiltInPicture) {
    EffectFrameBuffers frames;
    for (int run = 0; run < 2; ++run) {
        RecordingHost host;
        host.framesToRun = 3;
        runRotateEffect(host, frames);
        StreamedFrame first(kFrameRows);
        for (int r = 0; r < kFrameRows; ++r) {
            std::copy_n(BuiltInPicture.row(r), kRowBytes, first[r].begin());
        }
        EXPECT_EQ(host.frames[0], first);
        EXPECT_NE(host.frames[1], first);
    }
}

} // namespace
} // namespace kblight::test
