// The order in which KELVDLL_Set_Row_LED stores its arguments and checks them.
#include "kblight/effects/core/SetRowLed.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

namespace kblight::test {
namespace {

class SetRowLed : public ::testing::Test {
protected:
    void SetUp() override {
        LibraryState& s = lib.library.state();
        s.EffectSpeed.store(3);
        s.EffectVariant.store(2);
        s.LastRow.store(0);
    }

    std::array<::ZoneColour, 7> colours() const {
        std::array<::ZoneColour, 7> c{};
        c[0] = {1, 0xAA, 0xBB, 0xCC};
        return c;
    }

    struct Stored {
        int mode, running, lastRow, speed, variant;
        bool colours;
    };
    Stored stored() {
        LibraryState& s = lib.library.state();
        return {s.EffectMode.load(),  s.EffectRunning.load(), s.LastRow.load(),
                s.EffectSpeed.load(), s.EffectVariant.load(), s.EffectColours.present()};
    }

    LightingLibrary<> lib;
};

TEST_F(SetRowLed, RefusedSpeedStoresModeRunAndLastRowOnly) {
    const auto c = colours();
    EXPECT_EQ(Set_Row_LED(lib.library, 1, 0x22, 12, c.data(), 0), 12);
    const Stored s = stored();
    EXPECT_EQ(s.mode, 0x22);
    EXPECT_EQ(s.running, 1);
    EXPECT_EQ(s.lastRow, 5);
    EXPECT_EQ(s.speed, 3);
    EXPECT_FALSE(s.colours);
    EXPECT_EQ(lib.threads.launches(), 0);
    EXPECT_TRUE(lib.controller.wire().empty());
}

TEST_F(SetRowLed, RefusedVariantStoresSpeedAndColoursFirst) {
    const auto c = colours();
    EXPECT_EQ(Set_Row_LED(lib.library, 0, 0x26, 7, c.data(), 5), 15);
    const Stored s = stored();
    EXPECT_EQ(s.speed, 7);
    EXPECT_TRUE(s.colours);
    EXPECT_EQ(s.variant, 2);
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(lib.library.state().EffectColours.get()->at(0).first, 0xAA);
    EXPECT_EQ(lib.threads.launches(), 0);
}

TEST_F(SetRowLed, WithoutControllerStoresEverythingAndStartsNothing) {
    lib.library.state().DeviceReady = 0;
    const auto c = colours();
    EXPECT_EQ(Set_Row_LED(lib.library, 1, 0x20, 4, c.data(), 3), -1);
    const Stored s = stored();
    EXPECT_EQ(s.speed, 4);
    EXPECT_EQ(s.variant, 3);
    EXPECT_TRUE(s.colours);
    EXPECT_EQ(lib.threads.launches(), 0);
}

TEST_F(SetRowLed, OnlyTheLowEightBitsOfEachArgumentCount) {
    lib.removeAfterFrames(1);
    const auto c = colours();
    EXPECT_EQ(Set_Row_LED(lib.library, 0x101, 0x126, 0x10B, c.data(), 0x104), 240);
    const Stored s = stored();
    EXPECT_EQ(s.mode, 0x26);
    EXPECT_EQ(s.speed, 11);
    EXPECT_EQ(s.variant, 4);
    EXPECT_EQ(lib.threads.launches(), 1);
    // Run 0x100 is run 0: the effect stops and its colours go.
    EXPECT_EQ(Set_Row_LED(lib.library, 0x100, 0x26, 0, nullptr, 0), 240);
    EXPECT_EQ(lib.threads.launches(), 1);
    EXPECT_FALSE(stored().colours);
}

TEST_F(SetRowLed, RunZeroStopsTheEffectAndReleasesTheColours) {
    lib.removeAfterFrames(1);
    const auto c = colours();
    Set_Row_LED(lib.library, 1, 0x22, 0, c.data(), 0);
    ASSERT_NE(lib.library.state().EffectThread, nullptr);

    EXPECT_EQ(Set_Row_LED(lib.library, 0, 0x22, 0, nullptr, 0), 240);
    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
    EXPECT_FALSE(stored().colours);
    EXPECT_EQ(stored().running, 0);
}

TEST_F(SetRowLed, ColoursGivenEarlierStayWhenNoneAreGiven) {
    lib.removeAfterFrames(2);
    const auto c = colours();
    Set_Row_LED(lib.library, 1, 0x26, 0, c.data(), 0);
    lib.controller.clearTranscript();
    lib.removeAfterFrames(2);

    Set_Row_LED(lib.library, 1, 0x26, 0, nullptr, 0);

    const auto frames = streamedFrames(lib.controller);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1][0][kPlaneC], 0xAA); // colour 0 after the first step
}

} // namespace
} // namespace kblight::test
