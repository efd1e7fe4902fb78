#include "display/core/BarGeometry.h"

#include <gtest/gtest.h>

namespace {

using nuv::Rect;

TEST(BarFrame, IsTwentyFourPixelsPerSlotPlusTheTwoEnds) {
    EXPECT_EQ(nuv::BarFrameWidth(0), 10);
    EXPECT_EQ(nuv::BarFrameWidth(1), 34);
    EXPECT_EQ(nuv::BarFrameWidth(9), 226);
    EXPECT_EQ(nuv::BarFrameWidth(12), 298);
}

TEST(BarSlices, StretchOnlyTheMiddleAndPutTheRightEndAfterIt) {
    const auto slices = nuv::BarSlices(3);
    // left end: (0,0,5,28) -> (0,0,5,28)
    EXPECT_FLOAT_EQ(slices[0].source.x, 0);
    EXPECT_FLOAT_EQ(slices[0].source.width, 5);
    EXPECT_FLOAT_EQ(slices[0].destination.x, 0);
    EXPECT_FLOAT_EQ(slices[0].destination.width, 5);
    // middle: (5,0,24,28) -> (5,0,72,28)
    EXPECT_FLOAT_EQ(slices[1].source.x, 5);
    EXPECT_FLOAT_EQ(slices[1].source.width, 24);
    EXPECT_FLOAT_EQ(slices[1].destination.x, 5);
    EXPECT_FLOAT_EQ(slices[1].destination.width, 72);
    // right end: (29,0,5,28) -> (77,0,5,28)
    EXPECT_FLOAT_EQ(slices[2].source.x, 29);
    EXPECT_FLOAT_EQ(slices[2].source.width, 5);
    EXPECT_FLOAT_EQ(slices[2].destination.x, 77);
    EXPECT_FLOAT_EQ(slices[2].destination.width, 5);
    for (const auto& slice : slices) {
        EXPECT_FLOAT_EQ(slice.source.height, 28);
        EXPECT_FLOAT_EQ(slice.destination.height, 28);
    }
    // The last destination pixel is the frame's last column.
    EXPECT_FLOAT_EQ(slices[2].destination.x + slices[2].destination.width,
                    static_cast<float>(nuv::BarFrameWidth(3)));
}

TEST(BarSlices, OneSlotDrawsThePictureAtItsOwnSize) {
    const auto slices = nuv::BarSlices(1);
    for (const auto& slice : slices) {
        EXPECT_FLOAT_EQ(slice.source.x, slice.destination.x);
        EXPECT_FLOAT_EQ(slice.source.width, slice.destination.width);
    }
}

TEST(IndicatorRect, PlacesIconsFromFourPixelsInTwentyFourPixelSteps) {
    EXPECT_EQ(nuv::IndicatorRect(0), (Rect{4, 1, 28, 25}));
    EXPECT_EQ(nuv::IndicatorRect(1), (Rect{28, 1, 52, 25}));
    EXPECT_EQ(nuv::IndicatorRect(2), (Rect{52, 1, 76, 25}));
    // n icons leave 6 pixels on the right and 3 below in the frame.
    EXPECT_EQ(nuv::BarFrameWidth(9) - nuv::IndicatorRect(8).right, 6);
    EXPECT_EQ(nuv::kBarHeight - nuv::IndicatorRect(0).bottom, 3);
}

TEST(PositionPercent, RelatesScreenEdgesToTheWorkAreaExtent) {
    EXPECT_EQ(nuv::PositionPercent(960, 0, 1920), 50);
    EXPECT_EQ(nuv::PositionPercent(959, 0, 1920), 49);
    EXPECT_EQ(nuv::PositionPercent(1000, 0, 1040), 96);
    // Absolute coordinates, not offsets from the work area's origin.
    EXPECT_EQ(nuv::PositionPercent(520, 40, 1080), 50);
    EXPECT_EQ(nuv::PositionPercent(-100, 0, 1920), -5);
    EXPECT_EQ(nuv::PositionPercent(100, 50, 50), 0);
}

struct DragCase {
    const char* what;
    Rect proposal;
    bool accepted;
};

TEST(DragRule, KeepsProposalsWhoseCornersLieInsideTheArea) {
    const Rect area{0, 0, 1920, 1040};
    const DragCase cases[] = {
        {"inside", {100, 100, 158, 128}, true},
        {"at the top-left corner", {0, 0, 58, 28}, true},
        {"right edge on the area's right edge", {1862, 500, 1920, 528}, false},
        {"bottom edge on the area's bottom edge", {500, 1012, 558, 1040}, false},
        {"one pixel inside right and bottom", {1861, 1011, 1919, 1039}, true},
        {"left of the area", {-1, 100, 57, 128}, false},
        {"above the area", {100, -1, 158, 27}, false},
    };
    for (const DragCase& c : cases) {
        EXPECT_EQ(nuv::DragProposalAccepted(c.proposal, area), c.accepted) << c.what;
    }
}

TEST(DragFallback, IsThePressRectanglePulledInsideTheArea) {
    const Rect area{0, 0, 1920, 1040};
    // The default place (bottom-right flush) moves one pixel up and left.
    const Rect flush{1862, 1012, 1920, 1040};
    const Rect fallback = nuv::DragFallback(flush, area);
    EXPECT_EQ(fallback, (Rect{1861, 1011, 1919, 1039}));
    EXPECT_TRUE(nuv::DragProposalAccepted(fallback, area));
    // A frame already inside stays where it is.
    EXPECT_EQ(nuv::DragFallback(Rect{100, 200, 158, 228}, area), (Rect{100, 200, 158, 228}));
    // Outside on the left and above: to the area's edges.
    EXPECT_EQ(nuv::DragFallback(Rect{-30, -5, 28, 23}, Rect{10, 40, 1920, 1080}),
              (Rect{10, 40, 68, 68}));
    EXPECT_TRUE(nuv::DragProposalAccepted(
        nuv::DragFallback(Rect{-30, -5, 28, 23}, Rect{10, 40, 1920, 1080}),
        Rect{10, 40, 1920, 1080}));
}

TEST(FitShift, MovesAFrameBeyondTheWorkAreaWidthBackToIt) {
    const Rect area{0, 0, 1920, 1040};
    EXPECT_EQ(nuv::FitShiftedLeft(Rect{1882, 500, 1960, 528}, area), 1842);
    EXPECT_EQ(nuv::FitShiftedLeft(Rect{1842, 500, 1920, 528}, area), std::nullopt);
    // The width is the work area's width, not its right edge.
    EXPECT_EQ(nuv::FitShiftedLeft(Rect{1900, 0, 1958, 28}, Rect{100, 0, 2020, 1040}), 1862);
}

TEST(BarVisibility, NeedsDesktopStateEightAndAtLeastOneIcon) {
    EXPECT_TRUE(nuv::BarVisible(8, 1));
    EXPECT_TRUE(nuv::BarVisible(8, 9));
    EXPECT_FALSE(nuv::BarVisible(8, 0));
    EXPECT_FALSE(nuv::BarVisible(7, 3));
    EXPECT_FALSE(nuv::BarVisible(0, 3));
    EXPECT_FALSE(nuv::BarVisible(-8, 3));
}

} // namespace
