// KELVDLL_CaptureCMDBuffer and KELVDLL_Capture4ZONEBuffer as the commands they put on the
// wire and the limits they write back into the caller's record.
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kblight::test {
namespace {

using Commands = std::vector<std::string>;

LightingRequest blankRequest() {
    LightingRequest r;
    std::memset(&r, 0, sizeof r);
    return r;
}

ZoneRequest blankZoneRequest() {
    ZoneRequest r;
    std::memset(&r, 0, sizeof r);
    return r;
}

class Capture : public ::testing::Test {
protected:
    int capture(LightingRequest& request) {
        lib.controller.clearTranscript();
        return CaptureCMDBuffer(lib.library, hooks, &request);
    }
    int capture(ZoneRequest& request) {
        lib.controller.clearTranscript();
        return Capture4ZONEBuffer(lib.library, &request);
    }
    Commands sent() const { return lib.controller.sentCommands(); }

    LightingLibrary<> lib;
    CapturingKeyHooks hooks;
    LightingRequest request = blankRequest();
    ZoneRequest zones = blankZoneRequest();
};

TEST_F(Capture, ModeZeroSendsOnlyTheEnabledZonesNeverZeroOrEight) {
    for (int z : {0, 2, 8, 9, 15}) {
        request.zones[z] = {1, static_cast<std::uint8_t>(z), 0x20, 0x30};
    }
    request.zones[3] = {0, 3, 0x20, 0x30};
    request.flag = 0x44;

    EXPECT_EQ(capture(request), 240);
    EXPECT_EQ(sent(), (Commands{"14 00 02 02 20 30 00 00", "14 00 09 09 20 30 00 00",
                                "14 00 0F 0F 20 30 00 00"}));
    EXPECT_EQ(lib.library.state().CapturedRequest, &request);
}

TEST_F(Capture, RefusesWithoutControllerOrRequest) {
    EXPECT_EQ(CaptureCMDBuffer(lib.library, hooks, nullptr), 9);
    EXPECT_EQ(Capture4ZONEBuffer(lib.library, nullptr), 9);
    lib.library.state().DeviceReady = 0;
    EXPECT_EQ(capture(request), -1);
    EXPECT_EQ(capture(zones), -1);
    EXPECT_TRUE(lib.controller.wire().empty());
    EXPECT_EQ(lib.library.state().CapturedRequest, nullptr);
}

TEST_F(Capture, StreamedModesWithoutRoutineSendTheStreamedModeAndEndTheirThreadAtOnce) {
    for (const std::uint8_t mode : {0x21, 0x24, 0x27}) {
        request.mode = mode;
        request.speed = 5;
        request.brightness = 32;
        request.direction = 2;
        request.flag = 0x17E;

        EXPECT_EQ(capture(request), 240);
        EXPECT_EQ(sent(), (Commands{"08 02 33 05 20 01 02 7E"})) << int(mode);
        ASSERT_NE(lib.library.state().EffectThread, nullptr);
        EXPECT_EQ(lib.library.state().EffectThread->exitCode(), 240);
    }
    EXPECT_EQ(lib.threads.launches(), 3);
}

TEST_F(Capture, StreamedModeOutOfRangeGetsNoModeCommandAndNoEffect) {
    struct Case {
        std::uint8_t speed, brightness, direction;
    };
    for (const Case c : {Case{12, 0, 0}, Case{0, 51, 0}, Case{0, 0, 5}}) {
        request.mode = 0x22;
        request.speed = c.speed;
        request.brightness = c.brightness;
        request.direction = c.direction;
        lib.removeAfterFrames(1);

        EXPECT_EQ(capture(request), 240);

        const Commands commands = sent();
        EXPECT_TRUE(commands.empty() || commands.front().rfind("08", 0) != 0);
        // Brightness is no argument of the effect: it runs; speed and variant refuse it.
        EXPECT_EQ(lib.library.state().EffectThread != nullptr, c.brightness == 51);
        lib.library.StopEffectThread();
    }
}

TEST_F(Capture, EffectModeStreamsWithZonesOneToSevenAsItsColours) {
    request.mode = 0x26;
    request.zones[1] = {0, 0x11, 0x22, 0x33};
    request.zones[2] = {0, 0x44, 0x55, 0x66};
    lib.removeAfterTransfers(1 + 3 * kTransfersPerFrame); // the mode command, three frames

    capture(request);

    const auto frames = streamedFrames(lib.controller);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1][4][kPlaneC], 0x11);
    EXPECT_EQ(frames[2][4][kPlaneA], 0x66);
}

TEST_F(Capture, UserPictureForTheCurrentLighting) {
    request.mode = 0x25;
    request.speed = 1;
    request.brightness = 50;
    request.direction = 0;
    request.flag = 1;
    request.itemCount = 2;
    request.items[0] = {5, 0xA1, 0xA2, 0xA3};
    request.items[1] = {128, 0xB1, 0xB2, 0xB3};

    EXPECT_EQ(capture(request), 240);

    EXPECT_EQ(sent(), (Commands{"08 02 33 01 32 01 00 01", "12 02 00 08 01 00 00 E2"}));
    const auto blocks = lib.controller.outputReports();
    ASSERT_EQ(blocks.size(), 8u);
    // LED 5's slot starts at byte 16 of the picture, right after the report ID.
    EXPECT_EQ(std::vector<std::uint8_t>(blocks[0].begin() + 17, blocks[0].begin() + 21),
              (std::vector<std::uint8_t>{0x00, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(std::vector<std::uint8_t>(blocks[7].begin() + 61, blocks[7].begin() + 65),
              (std::vector<std::uint8_t>{0x00, 0xB1, 0xB2, 0xB3}));
    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
}

TEST_F(Capture, UserPictureForTheWelcomeLightingSetsTheFlagAndSendsNoModeCommand) {
    request.target = 1;
    request.mode = 0x25;
    request.flag = 0;

    EXPECT_EQ(capture(request), 240);

    EXPECT_EQ(request.flag, 1u);
    EXPECT_EQ(sent(), (Commands{"12 03 00 08 01 00 00 E1"}));
}

TEST_F(Capture, PictureItemCountAboveTheRecordsRoomIsLimitedTo127) {
    request.mode = 0x25;
    request.itemCount = 200;
    for (auto& item : request.items) {
        item = {1, 0, 0, 0};
    }
    request.items[126] = {126, 0x7E, 0x7E, 0x7E};

    EXPECT_EQ(capture(request), 240);

    EXPECT_EQ(request.itemCount, 127);
    const auto blocks = lib.controller.outputReports();
    ASSERT_EQ(blocks.size(), 8u);
    // LED 126's slot is bytes 500 to 503: block 7, bytes 52 to 55.
    EXPECT_EQ(blocks[7][1 + 52 + 1], 0x7E);
}

TEST_F(Capture, HardwareModeLimitsAreWrittenBack) {
    struct Case {
        std::uint8_t direction, limitedDirection;
    };
    for (const Case c : {Case{9, 1}, Case{5, 1}, Case{4, 4}, Case{0, 0}}) {
        request.mode = 3;
        request.direction = c.direction;
        request.speed = 12;
        request.brightness = 51;
        request.flag = 0x209;

        EXPECT_EQ(capture(request), 240);

        EXPECT_EQ(request.direction, c.limitedDirection);
        EXPECT_EQ(request.speed, 11);
        EXPECT_EQ(request.brightness, 50);
        const std::string direction = "0" + std::to_string(c.limitedDirection);
        EXPECT_EQ(sent(), (Commands{"08 02 03 0B 32 08 " + direction + " 09"}));
    }
}

TEST_F(Capture, OwnColoursFlagSelectsColourOne) {
    request.mode = 7;
    request.speed = 2;
    request.brightness = 10;
    request.ownColours = 0x100;

    capture(request);

    EXPECT_EQ(sent(), (Commands{"08 02 07 02 0A 01 00 00"}));
}

TEST_F(Capture, ReactiveModesWithADirectionInstallTheKeyHookOnce) {
    struct Case {
        std::uint8_t mode, direction;
        int installs;
    };
    for (const Case c : {Case{6, 0, 0}, Case{5, 2, 0}, Case{6, 2, 1}, Case{4, 1, 1}, Case{14, 3, 1},
                         Case{17, 4, 1}}) {
        LightingLibrary<> fresh;
        CapturingKeyHooks freshHooks;
        LightingRequest r = blankRequest();
        r.mode = c.mode;
        r.direction = c.direction;

        CaptureCMDBuffer(fresh.library, freshHooks, &r);
        CaptureCMDBuffer(fresh.library, freshHooks, &r);

        EXPECT_EQ(freshHooks.installs, c.installs) << int(c.mode) << "/" << int(c.direction);
        EXPECT_EQ(fresh.library.state().KeyHook != nullptr, c.installs == 1);
    }
}

TEST_F(Capture, RefusedHookIsTriedAgainByTheNextCapture) {
    request.mode = 6;
    request.direction = 2;
    hooks.refuse = true;
    capture(request);
    EXPECT_EQ(lib.library.state().KeyHook, nullptr);

    hooks.refuse = false;
    capture(request);
    EXPECT_EQ(hooks.installs, 2);
    EXPECT_NE(lib.library.state().KeyHook, nullptr);
    // The mode command goes out in any case.
    EXPECT_EQ(sent(), (Commands{"08 02 06 00 00 08 02 00"}));
}

TEST_F(Capture, ZoneRequestForCurrentZonesSendsAllSevenAndLimitsComponents) {
    zones.zones[1] = {0, 0x01, 255, 255};
    zones.zones[2] = {1, 0x02, 200, 199};
    zones.zones[3] = {1, 0x03, 198, 10};
    zones.zones[9] = {1, 9, 9, 9};

    EXPECT_EQ(capture(zones), 240);

    EXPECT_EQ(sent(), (Commands{"14 00 01 01 FF C6 00 00", "14 00 02 02 C6 C6 00 00",
                                "14 00 03 03 C6 0A 00 00", "14 00 04 00 00 00 00 00",
                                "14 00 05 00 00 00 00 00", "14 00 06 00 00 00 00 00",
                                "14 00 07 00 00 00 00 00"}));
    EXPECT_EQ(zones.zones[1].second, 255);
    EXPECT_EQ(zones.zones[1].third, 198);
    EXPECT_EQ(zones.zones[2].second, 198);
    EXPECT_EQ(zones.zones[2].third, 198);
}

TEST_F(Capture, ZoneRequestForWelcomeZonesSendsTheEnabledOnesWithFlagOne) {
    zones.target = 1;
    zones.zones[1] = {1, 1, 1, 1};
    zones.zones[9] = {1, 0x09, 255, 255};
    zones.zones[12] = {0, 0x0C, 0, 0};
    zones.zones[15] = {1, 0x0F, 0, 0};

    capture(zones);

    EXPECT_EQ(sent(), (Commands{"14 00 09 09 FF FF 00 01", "14 00 0F 0F 00 00 00 01"}));
    EXPECT_EQ(zones.zones[9].second, 255);
}

TEST_F(Capture, ZoneRequestModeIsLimitedAndSentWithItsOwnColourSelector) {
    zones.target = 1;
    zones.mode = 2;
    zones.speed = 200;
    zones.brightness = 99;
    zones.colour = 5;
    zones.direction = 7;
    zones.flag = 0x3C;

    capture(zones);

    EXPECT_EQ(sent(), (Commands{"08 02 02 0B 32 05 01 3C"}));
    EXPECT_EQ(zones.speed, 11);
    EXPECT_EQ(zones.brightness, 50);
    EXPECT_EQ(zones.direction, 1);

    // A colour selector out of range is not limited: the mode command refuses it.
    zones.colour = 9;
    EXPECT_EQ(capture(zones), 240);
    EXPECT_TRUE(sent().empty());
}

} // namespace
} // namespace kblight::test
