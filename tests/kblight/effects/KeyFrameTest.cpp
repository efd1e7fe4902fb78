#include "kblight/core/KeyFrame.h"
#include "kblight/core/EffectFrameBuffers.h"
#include "kblight/effects/core/BuiltInPicture.h"
#include "kblight/effects/core/FramePacer.h"
#include "kblight/effects/core/RingTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kblight {
namespace {

TEST(KeyFrame, PositionGoesToItsRowAndColumnInThreePlanes) {
    struct Case {
        int position;
        std::size_t planeAByte;
    };
    for (const Case c :
         {Case{1, 0}, Case{21, 20}, Case{22, 63}, Case{74, 63 * 3 + 10}, Case{126, 63 * 5 + 20}}) {
        KeyFrame frame = filledFrame(0);
        paintPosition(frame, c.position, ZoneColour{1, 0x11, 0x22, 0x33});
        std::vector<std::size_t> set;
        for (std::size_t i = 0; i < kFrameBytes; ++i) {
            if (frame.bytes[i] != 0) {
                set.push_back(i);
            }
        }
        EXPECT_EQ(set,
                  (std::vector<std::size_t>{c.planeAByte, c.planeAByte + 21, c.planeAByte + 42}))
            << c.position;
        EXPECT_EQ(frame.bytes[c.planeAByte], 0x33);      // third component
        EXPECT_EQ(frame.bytes[c.planeAByte + 21], 0x22); // second
        EXPECT_EQ(frame.bytes[c.planeAByte + 42], 0x11); // first
    }
}

TEST(EffectFrameBuffers, SweepFrameAllOnesBarRowAndRingFrameZeroAtLoad) {
    const EffectFrameBuffers frames;
    EXPECT_EQ(
        std::set<std::uint8_t>(frames.sweepFrame.bytes.begin(), frames.sweepFrame.bytes.end()),
        std::set<std::uint8_t>{0xFF});
    EXPECT_EQ(std::set<std::uint8_t>(frames.barRow.begin(), frames.barRow.end()),
              std::set<std::uint8_t>{0});
    EXPECT_EQ(std::set<std::uint8_t>(frames.ringFrame.bytes.begin(), frames.ringFrame.bytes.end()),
              std::set<std::uint8_t>{0});
}

TEST(BuiltInPicture, MatchesTheTableAtEachRowsPlaneEdges) {
    struct Case {
        int row;
        std::size_t plane;
        std::uint8_t first, tenth, last;
    };
    for (const Case c : {Case{0, kPlaneA, 0x00, 0xFF, 0x00}, Case{0, kPlaneB, 0xFF, 0x00, 0x00},
                         Case{0, kPlaneC, 0x00, 0x00, 0xFF}, Case{3, kPlaneA, 0x40, 0xFF, 0x40},
                         Case{3, kPlaneB, 0xFF, 0xFF, 0x80}, Case{3, kPlaneC, 0x80, 0xFF, 0xFF},
                         Case{5, kPlaneA, 0x40, 0xFF, 0x40}, Case{5, kPlaneB, 0xFF, 0xFF, 0x80},
                         Case{5, kPlaneC, 0x80, 0xFF, 0xFF}}) {
        const std::uint8_t* plane = BuiltInPicture.row(c.row) + c.plane;
        EXPECT_EQ(plane[0], c.first) << c.row << "/" << c.plane;
        EXPECT_EQ(plane[10], c.tenth) << c.row << "/" << c.plane;
        EXPECT_EQ(plane[20], c.last) << c.row << "/" << c.plane;
    }
    // Row 4, plane B: fifteen 0xFF then six 0x80.
    const std::uint8_t* b4 = BuiltInPicture.row(4) + kPlaneB;
    EXPECT_EQ(b4[14], 0xFF);
    EXPECT_EQ(b4[15], 0x80);
}

TEST(RingTable, FourteenRingsCoverEveryPositionFromCornersToCentre) {
    std::set<int> all;
    std::size_t listed = 0;
    for (const PositionRing& ring : RingTable) {
        all.insert(ring.positions.begin(), ring.positions.begin() + ring.count);
        listed += ring.count;
    }
    EXPECT_EQ(all.size(), 126u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 126);
    EXPECT_EQ(listed, 195u);
    EXPECT_EQ(RingTable[0].positions[3], 126);
    EXPECT_EQ(RingTable[13].count, 1);
    EXPECT_EQ(RingTable[13].positions[0], 74);
}

TEST(FramePacer, StepsOnceEverySpeedPlusOneFramesAndNeverAtEleven) {
    for (std::uint8_t speed = 0; speed <= 11; ++speed) {
        FramePacer pacer(speed);
        std::vector<int> stepFrames;
        for (int frame = 0; frame < 48; ++frame) {
            if (pacer.tick(speed)) {
                stepFrames.push_back(frame);
            }
        }
        std::vector<int> expected;
        if (speed != 11) {
            for (int f = speed; f < 48; f += speed + 1) {
                expected.push_back(f);
            }
        }
        EXPECT_EQ(stepFrames, expected) << "speed " << int(speed);
    }
}

} // namespace
} // namespace kblight
