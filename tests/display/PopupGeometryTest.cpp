#include "display/core/PopupGeometry.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    unsigned width, height;
    int screenWidth;
    int expectedWidth, expectedHeight;
};

TEST(PopupSurface, ScalesByOneAndAHalfOnlyOnScreensWiderThan3000) {
    const ScaleCase cases[] = {
        {100, 60, 1920, 100, 60}, {100, 60, 3000, 100, 60}, {100, 60, 3001, 150, 90},
        {33, 33, 3001, 49, 49},   {33, 33, 3200, 49, 49},   {1, 1, 3200, 1, 1},
        {200, 100, 0, 200, 100},
    };
    for (const ScaleCase& c : cases) {
        const auto size = nuv::PopupSurfaceSize(c.width, c.height, c.screenWidth);
        ASSERT_TRUE(size) << c.width << "x" << c.height << " on " << c.screenWidth;
        EXPECT_EQ(size->width, c.expectedWidth);
        EXPECT_EQ(size->height, c.expectedHeight);
    }
}

TEST(PopupSurface, RefusesEmptyAndOversizedPictures) {
    EXPECT_FALSE(nuv::PopupSurfaceSize(0, 10, 1920));
    EXPECT_FALSE(nuv::PopupSurfaceSize(10, 0, 1920));
    EXPECT_FALSE(nuv::PopupSurfaceSize(0xFFFFFFFFu, 0xFFFFFFFFu, 1920));
    EXPECT_FALSE(nuv::PopupSurfaceSize(nuv::kMaxPopupSide + 1, 10, 1920));
    EXPECT_TRUE(nuv::PopupSurfaceSize(nuv::kMaxPopupSide, 10, 1920));
    // Scaling may push a side over the limit.
    EXPECT_FALSE(nuv::PopupSurfaceSize(12000, 10, 3200));
}

TEST(PopupText, StartsCentredByWidthWithItsLineTenPixelsAboveTheMiddle) {
    const nuv::TextLayout layout = nuv::PercentTextLayout({200, 100}, 40.5f);
    EXPECT_FLOAT_EQ(layout.x, 79.75f);
    EXPECT_FLOAT_EQ(layout.y, -10.0f);
    EXPECT_FLOAT_EQ(layout.width, 200.0f);
    EXPECT_FLOAT_EQ(layout.height, 100.0f);
    // The line alignment centres the line in the layout: at h/2 - 10.
    EXPECT_FLOAT_EQ(layout.y + layout.height / 2, 40.0f);
}

TEST(PopupText, WiderThanThePictureStartsLeftOfIt) {
    EXPECT_FLOAT_EQ(nuv::PercentTextLayout({20, 20}, 60.0f).x, -20.0f);
}

} // namespace
