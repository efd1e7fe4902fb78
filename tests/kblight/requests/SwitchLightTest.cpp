// Switching the lighting on and off.
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kblight::test {
namespace {

using Commands = std::vector<std::string>;

template <class Record> Record blank() {
    Record r;
    std::memset(&r, 0, sizeof r);
    return r;
}

class Switch : public ::testing::Test {
protected:
    Commands sent() const { return lib.controller.sentCommands(); }

    LightingLibrary<> lib;
    CapturingKeyHooks hooks;
};

TEST_F(Switch, OffRepeatsTheFlagOfTheLastCapturedRequestWhateverIsPassed) {
    auto captured = blank<LightingRequest>();
    captured.flag = 0x5A;
    auto other = blank<LightingRequest>();
    other.flag = 0x11;
    CaptureCMDBuffer(lib.library, hooks, &captured);
    lib.controller.clearTranscript();

    EXPECT_EQ(SwitchLight(lib.library, hooks, 0, &other), 240);

    EXPECT_EQ(sent(), (Commands{"08 01 01 01 00 01 01 5A"}));
}

TEST_F(Switch, OffBeforeAnyCaptureSendsFlagZero) {
    EXPECT_EQ(SwitchLight(lib.library, hooks, 0, nullptr), 240);
    EXPECT_EQ(sent(), (Commands{"08 01 01 01 00 01 01 00"}));
}

TEST_F(Switch, OnAppliesTheRequestAndMissingOneIsRefused) {
    EXPECT_EQ(SwitchLight(lib.library, hooks, 1, nullptr), -1);
    EXPECT_EQ(SwitchLight_4Z(lib.library, 1, nullptr), -1);
    EXPECT_TRUE(lib.controller.wire().empty());

    auto request = blank<LightingRequest>();
    request.zones[4] = {1, 4, 4, 4};
    EXPECT_EQ(SwitchLight(lib.library, hooks, 0x10000, &request), 240);
    EXPECT_EQ(sent(), (Commands{"14 00 04 04 04 04 00 00"}));
    EXPECT_EQ(lib.library.state().CapturedRequest, &request);

    lib.controller.clearTranscript();
    auto zones = blank<ZoneRequest>();
    EXPECT_EQ(SwitchLight_4Z(lib.library, 2, &zones), 240);
    EXPECT_EQ(sent().size(), 7u);
}

TEST_F(Switch, ZoneSwitchOffTakesTheFlagOfItsOwnRequest) {
    auto zones = blank<ZoneRequest>();
    zones.flag = 0x133;
    EXPECT_EQ(SwitchLight_4Z(lib.library, 0, &zones), 240);
    EXPECT_EQ(SwitchLight_4Z(lib.library, 0, nullptr), 240);
    EXPECT_EQ(sent(), (Commands{"08 01 01 01 00 01 01 33", "08 01 01 01 00 01 01 00"}));
}

TEST_F(Switch, OffWithoutControllerStopsTheEffectAndSendsNothing) {
    lib.removeAfterFrames(1);
    std::array<::ZoneColour, 7> colours{};
    Set_Row_LED(lib.library, 1, 0x26, 0, colours.data(), 0);
    lib.controller.setFaults({});
    lib.controller.clearTranscript();
    lib.library.state().DeviceReady = 0;

    EXPECT_EQ(SwitchLight(lib.library, hooks, 0, nullptr), 240);
    EXPECT_EQ(SwitchLight_4Z(lib.library, 0, nullptr), 240);

    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
    EXPECT_TRUE(lib.controller.wire().empty());
}

} // namespace
} // namespace kblight::test
