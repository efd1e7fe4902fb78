// The key hook as installed by a capture: key events become CMD_KEY_LIGHT commands on the
// emulated controller, each followed by the 10 ms pause.
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

class KeyHookOnLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        LightingRequest request;
        std::memset(&request, 0, sizeof request);
        request.mode = 6;
        request.direction = 2;
        CaptureCMDBuffer(lib.library, hooks, &request);
        ASSERT_NE(hooks.sink, nullptr);
        lib.controller.clearTranscript();
    }

    void key(KeyTransition transition, std::uint32_t code, std::uint32_t flags = 0) {
        KeyEvent event{code, 0, flags, 0, 0};
        hooks.sink->onKeyEvent(transition, event);
    }

    LightingLibrary<> lib;
    CapturingKeyHooks hooks;
};

TEST_F(KeyHookOnLibrary, SpaceBar_LightsItsThreePositions_TenMillisecondsApart) {
    key(KeyTransition::Down, 0x20);

    Lines expected;
    for (const char* command :
         {"19 04 02 1F FF 00 00 C2", "19 04 02 25 FF 00 00 BC", "19 04 02 2B FF 00 00 B6"}) {
        expected.insert(expected.end(), {"open query rw", "pause 1", std::string("set ") + command,
                                         "close", "pause 10"});
    }
    EXPECT_EQ(lib.controller.wire(), expected);
    EXPECT_EQ(lib.controller.deviceState().keyLights[37], 0xFF);
}

TEST_F(KeyHookOnLibrary, ReleaseSwitchesOffAndClearsLastKeyDown) {
    key(KeyTransition::Down, 0x0D, 0x01);
    EXPECT_EQ(lib.library.state().LastKeyDown, 0xFDu);
    key(KeyTransition::Up, 0x0D, 0x01);

    EXPECT_EQ(lib.controller.sentCommands(),
              (Lines{"19 04 02 73 FF 00 00 6E", "19 04 02 74 FF 00 00 6D",
                     "19 04 02 73 00 00 00 6D", "19 04 02 74 00 00 00 6C"}));
    EXPECT_EQ(lib.library.state().LastKeyDown, 0u);
    EXPECT_EQ(lib.controller.deviceState().keyLights[115], 0x00);
}

TEST_F(KeyHookOnLibrary, FailedSendIsNotReportedAndTheKeyStillCounts) {
    EmulatedFaults faults;
    faults.rejectFeatureReports = true;
    lib.controller.setFaults(faults);

    key(KeyTransition::Down, 0x41);
    key(KeyTransition::Down, 0x41);

    EXPECT_EQ(lib.controller.sentCommands(), (Lines{"19 04 02 0F FF 00 00 D2"}));
    EXPECT_EQ(lib.library.state().LastKeyDown, 0x41u);
}

} // namespace
} // namespace kblight::test
