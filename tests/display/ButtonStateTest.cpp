#include "display/core/ButtonState.h"

#include <gtest/gtest.h>

namespace {

class ImgButtonStateTest : public testing::Test {
protected:
    void ExpectState(int hot, int armed, int pressed) {
        EXPECT_EQ(state.m_bHot, hot);
        EXPECT_EQ(state.m_bTrackArmed, armed);
        EXPECT_EQ(state.m_bPressed, pressed);
    }
    nuv::ImgButtonState state;
};

TEST_F(ImgButtonStateTest, StartsNormalWithLeaveTrackingArmed) {
    ExpectState(0, 1, 0);
    EXPECT_EQ(state.m_bFocused, 0);
}

TEST_F(ImgButtonStateTest, FirstMoveRequestsOneLeaveNotificationAndHighlights) {
    EXPECT_TRUE(state.OnMouseMove());
    ExpectState(1, 0, 0);
    EXPECT_FALSE(state.OnMouseMove());
    EXPECT_FALSE(state.OnMouseMove());
    ExpectState(1, 0, 0);
    state.OnMouseLeave();
    ExpectState(0, 1, 0);
    EXPECT_TRUE(state.OnMouseMove());
}

TEST_F(ImgButtonStateTest, PressThenReleaseClicksOnce) {
    EXPECT_FALSE(state.OnLButtonDown(false));
    ExpectState(1, 1, 1);
    EXPECT_TRUE(state.OnLButtonUp());
    ExpectState(1, 1, 0);
    EXPECT_FALSE(state.OnLButtonUp());
}

TEST_F(ImgButtonStateTest, ReleaseWithoutPressClicksNothing) {
    EXPECT_FALSE(state.OnLButtonUp());
    ExpectState(0, 1, 0);
}

TEST_F(ImgButtonStateTest, PressKeptAcrossALeaveUntilTheNextReleaseOnTheButton) {
    state.OnMouseMove();
    state.OnLButtonDown(false);
    state.OnMouseLeave();
    ExpectState(0, 1, 1);
    EXPECT_TRUE(state.OnLButtonUp());
    ExpectState(1, 1, 0);
}

TEST_F(ImgButtonStateTest, OnlyATabStopTakesTheFocus) {
    EXPECT_FALSE(state.OnLButtonDown(false));
    EXPECT_TRUE(state.OnLButtonDown(true));
    state.OnSetFocus();
    EXPECT_EQ(state.m_bFocused, 1);
    state.OnKillFocus();
    EXPECT_EQ(state.m_bFocused, 0);
}

TEST(ButtonPictureFrame, HalvesThePictureInWholePixels) {
    struct Case {
        unsigned width;
        bool hot;
        unsigned x, frameWidth;
    };
    const Case cases[] = {
        {48, false, 0, 24}, {48, true, 24, 24}, {49, false, 0, 24},
        {49, true, 24, 24}, {1, false, 0, 0},   {1, true, 0, 0},
    };
    for (const Case& c : cases) {
        const nuv::PictureFrame frame = nuv::ButtonPictureFrame(c.width, 24, c.hot);
        EXPECT_EQ(frame.x, c.x) << c.width << (c.hot ? " hot" : " normal");
        EXPECT_EQ(frame.width, c.frameWidth) << c.width;
        EXPECT_EQ(frame.height, 24u);
    }
}

} // namespace
