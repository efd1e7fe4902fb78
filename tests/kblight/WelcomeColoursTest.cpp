// KELVKB_DLL's welcome colours: sent only when they changed, limited on type-2 keyboards,
// and sent around a suspended effect.
#include "kblight/core/LightingCommands.h"
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

WelcomeRequest request(std::uint8_t enable, std::uint8_t first, std::uint8_t second,
                       std::uint8_t third) {
    WelcomeRequest r{};
    for (std::uint8_t j = 0; j < 7; ++j) {
        r.zones[j] = {enable, static_cast<std::uint8_t>(first + j), second, third};
    }
    return r;
}

class WelcomeColoursTest : public LibraryFixture {
protected:
    void SetUp() override { makeReady(); }

    int apply(WelcomeRequest r) { return iSetWelColor_14H(library(), &r); }
};

TEST_F(WelcomeColoursTest, SendsTheEnabledZonesThenTheWelcomeModeAtTheCurrentBrightness) {
    WelcomeRequest r = request(1, 0x10, 0x20, 0x30);
    r.zones[1].enable = 0;
    r.zones[5].enable = 0;

    EXPECT_EQ(iSetWelColor_14H(library(), &r), 240);
    EXPECT_EQ(commands(), (Lines{"14 00 09 10 20 30 00 01", "14 00 0B 12 20 30 00 01",
                                 "14 00 0C 13 20 30 00 01", "14 00 0D 14 20 30 00 01",
                                 "14 00 0F 16 20 30 00 01", "88 00 00 00 00 00 00 77",
                                 "08 03 33 01 19 01 01 00"}));
}

TEST_F(WelcomeColoursTest, TheSameColoursAgainSendNothingWhateverTheEnableFlags) {
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    controller().clearTranscript();

    EXPECT_EQ(apply(request(0, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(wire(), Lines{});

    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x31)), 240);
    EXPECT_EQ(commands().size(), 9u);
}

TEST_F(WelcomeColoursTest, AnInitialisationForgetsTheColoursLastApplied) {
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    ASSERT_EQ(library().InitialDLL(), 1);
    controller().clearTranscript();

    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(commands().size(), 9u);
}

TEST_F(WelcomeColoursTest, OnTypeTwoComponentsAbove198AreLimitedInTheCallersRecord) {
    WelcomeRequest r = request(1, 0xFF, 0xFF, 0xC7);
    r.zones[6].enable = 0; // a disabled zone is left as it is

    EXPECT_EQ(iSetWelColor_14H(library(), &r), 240);
    EXPECT_EQ(r.zones[0].first, 0xFF);
    EXPECT_EQ(r.zones[0].second, 0xC6);
    EXPECT_EQ(r.zones[0].third, 0xC6);
    EXPECT_EQ(r.zones[6].second, 0xFF);
    EXPECT_EQ(commands().front(), "14 00 09 FF C6 C6 00 01");
}

TEST_F(WelcomeColoursTest, OnTypeTwoAnOverLimitRequestIsSentEveryTime) {
    for (int call = 0; call < 3; ++call) {
        controller().clearTranscript();
        EXPECT_EQ(apply(request(1, 0x01, 0xFF, 0x00)), 240);
        EXPECT_EQ(commands().size(), 9u) << "call " << call;
    }
}

TEST_F(WelcomeColoursTest, OnTypeOneNothingIsLimited) {
    controller().setInterfaces({controllerInterface(0xFF02)});
    ASSERT_EQ(library().InitialDLL(), 1);
    controller().clearTranscript();

    WelcomeRequest r = request(1, 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(iSetWelColor_14H(library(), &r), 240);
    EXPECT_EQ(r.zones[3].third, 0xFF);
    EXPECT_EQ(commands().front(), "14 00 09 FF FF FF 00 01");
    controller().clearTranscript();
    EXPECT_EQ(iSetWelColor_14H(library(), &r), 240);
    EXPECT_EQ(wire(), Lines{});
}

TEST_F(WelcomeColoursTest, AFailedStatusReadSendsTheZonesButNoModeCommand) {
    EmulatedFaults faults;
    faults.failFeatureReads = true;
    controller().setFaults(faults);

    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    const Lines sent = commands();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent.back(), "88 00 00 00 00 00 00 77");
}

TEST_F(WelcomeColoursTest, ABrightnessAbove50SendsNoModeCommand) {
    EmulatedDeviceState state = controller().deviceState();
    state.modes[2].brightness = 51;
    controller().setDeviceState(state);

    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(commands().back(), "88 00 00 00 00 00 00 77");
}

TEST_F(WelcomeColoursTest, WithoutAControllerNothingIsSentButTheColoursCount) {
    makeUnready();
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(wire(), Lines{});
    ASSERT_TRUE(library().state().WelcomeColourCache);
    EXPECT_EQ((*library().state().WelcomeColourCache)[6], (ColourTriple{0x16, 0x20, 0x30}));
}

TEST_F(WelcomeColoursTest, ARunningEffectIsSuspendedAroundAllCommandsAndResumed) {
    startFakeEffectThread();
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);

    ASSERT_EQ(threads.log.suspendedAt.size(), 1u);
    ASSERT_EQ(threads.log.resumedAt.size(), 1u);
    EXPECT_EQ(threads.log.suspendedAt[0], 0u);
    EXPECT_EQ(threads.log.resumedAt[0], controller().transcript().size());
    EXPECT_NE(library().state().EffectThread, nullptr);
}

TEST_F(WelcomeColoursTest, SuspensionIsTriedTenTimesAndResumedOnlyWhenOneSucceeded) {
    startFakeEffectThread();
    threads.suspendFailures = 9;
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(threads.log.suspendCalls, 10);
    EXPECT_EQ(threads.log.resumeCalls, 1);

    threads.suspendFailures = 10;
    threads.log = {};
    controller().clearTranscript();
    EXPECT_EQ(apply(request(1, 0x40, 0x20, 0x30)), 240);
    EXPECT_EQ(threads.log.suspendCalls, 10);
    EXPECT_EQ(threads.log.resumeCalls, 0);
    EXPECT_EQ(commands().size(), 9u);
}

TEST_F(WelcomeColoursTest, WithoutAnEffectThreadNothingIsSuspended) {
    EXPECT_EQ(apply(request(1, 0x10, 0x20, 0x30)), 240);
    EXPECT_EQ(threads.log.suspendCalls, 0);
    EXPECT_EQ(threads.log.resumeCalls, 0);
}

} // namespace
} // namespace kblight::test
