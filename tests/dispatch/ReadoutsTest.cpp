#include "app/core/Readouts.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace nuv {
namespace {

struct LevelCase {
    int level;
    const wchar_t* text;
    const wchar_t* volumePicture;
    const wchar_t* brightnessPicture;
};

TEST(Readouts, TextAndPictureForEveryKindOfLevel) {
    const LevelCase cases[] = {
        {0, L"0%", L"volume_0.png", L"brightness_0.png"},
        {1, L"1%", L"volume_1.png", L"brightness_1.png"},
        {11, L"11%", L"volume_1.png", L"brightness_1.png"},
        {12, L"12%", L"volume_2.png", L"brightness_2.png"},
        {45, L"45%", L"volume_5.png", L"brightness_5.png"},
        {55, L"55%", L"volume_5.png", L"brightness_5.png"},
        {56, L"56%", L"volume_6.png", L"brightness_6.png"},
        {99, L"99%", L"volume_9.png", L"brightness_9.png"},
        {100, L"100%", L"volume_10.png", L"brightness_10.png"},
        {120, L"120%", L"volume_11.png", L"brightness_11.png"},
        // Truncation toward zero: -1 .. -20 still give picture 0.
        {-1, L"-1%", L"volume_0.png", L"brightness_0.png"},
        {-20, L"-20%", L"volume_0.png", L"brightness_0.png"},
        {-21, L"-21%", L"volume_-1.png", L"brightness_-1.png"},
        {INT_MAX, L"2147483647%", L"volume_195225787.png", L"brightness_195225787.png"},
        {INT_MIN, L"-2147483648%", L"volume_-195225785.png", L"brightness_-195225785.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentText(c.level), c.text) << c.level;
        EXPECT_EQ(VolumePictureName(c.level), c.volumePicture) << c.level;
        EXPECT_EQ(BrightnessPictureName(c.level), c.brightnessPicture) << c.level;
    }
}

TEST(Readouts, PictureNumberStepsEveryElevenLevels) {
    for (int level = 0; level <= 100; ++level) {
        int expected = level == 0 ? 0 : (level - 1) / 11 + 1;
        EXPECT_EQ(LevelPictureNumber(level), expected) << level;
    }
}

TEST(Readouts, ShownOnlyOnWindows7) {
    EXPECT_TRUE(ReadoutsShownOn(OsFamily::Win7));
    for (OsFamily family : {OsFamily::Win8, OsFamily::Win10, OsFamily::Unknown}) {
        EXPECT_FALSE(ReadoutsShownOn(family)) << static_cast<int>(family);
    }
}

} // namespace
} // namespace nuv
