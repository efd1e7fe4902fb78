// react's loop over recorded input events: the same key events, and so the same commands,
// as the Windows hook sends for the same keys (the hook's own cases in KeyHandlerTest),
// the numeric pad both ways, keys no LED carries, the keyboard going away and coming back,
// and the end with a key still lit. Then the whole command against the emulated keyboard:
// the reports on the wire.
#include "kelvkb/core/ReactLoop.h"
#include "kelvkb/core/KeyboardChoice.h"
#include "kelvkb/core/LibraryClient.h"
#include "kelvkb/core/Program.h"
#include "kelvkb/core/RecordedEvents.h"

#include "kblight/emulator/EmulatedController.h"
#include "kblight/keyhook/core/KeyHandler.h"

#include <linux/input.h>

#include <gtest/gtest.h>

#include <sstream>

namespace kelvkb {
namespace {

using Sent = std::vector<std::string>;

// The hook's handler with its output recorded as in the hook's own tests.
class RecordedKeyLights : public kblight::KeyLightOutput, public kblight::KeyEventSink {
public:
    Sent sent;
    void sendKeyLight(std::uint8_t led, std::uint8_t state) override {
        sent.push_back((state == kblight::kKeyLightOn ? "on " : "off ") + std::to_string(led));
    }
    void pause(std::uint32_t ms) override { sent.push_back("pause " + std::to_string(ms)); }
    void onKeyEvent(kblight::KeyTransition transition, kblight::KeyEvent& event) override {
        handler.handle(transition, event);
    }

    std::uint32_t lastKeyDown = 0;
    kblight::KeyHandler handler{*this, lastKeyDown};
};

RecordedStep key(std::uint16_t code, std::int32_t value) {
    return {SourceNext::Event, {EV_KEY, code, value}};
}
RecordedStep press(std::uint16_t code) {
    return key(code, 1);
}
RecordedStep repeat(std::uint16_t code) {
    return key(code, 2);
}
RecordedStep release(std::uint16_t code) {
    return key(code, 0);
}
RecordedStep numLock(bool on) {
    return {SourceNext::Event, {EV_LED, LED_NUML, on ? 1 : 0}};
}
RecordedStep report() {
    return {SourceNext::Event, {EV_SYN, SYN_REPORT, 0}};
}
const RecordedStep kVanish{SourceNext::Vanished, {}};

Sent react(std::vector<RecordedStep> steps) {
    RecordedEvents source("test", std::move(steps));
    RecordedKeyLights keys;
    StopSignal stop;
    reactToKeys(source, keys, stop);
    return keys.sent;
}

TEST(ReactLoop, SpaceBar_LightsItsThreePositions_TenMillisecondsApart) {
    EXPECT_EQ(react({press(KEY_SPACE), report(), release(KEY_SPACE)}),
              (Sent{"on 31", "pause 10", "on 37", "pause 10", "on 43", "pause 10", "off 31",
                    "pause 10", "off 37", "pause 10", "off 43", "pause 10"}));
}

TEST(ReactLoop, HeldKey_LightsOnce_RepeatsSendNothing) {
    EXPECT_EQ(
        react({press(KEY_A), report(), repeat(KEY_A), report(), repeat(KEY_A), release(KEY_A)}),
        (Sent{"on 15", "pause 10", "off 15", "pause 10"}));
}

TEST(ReactLoop, SecondKeyWhileFirstHeld_Lights_AndEitherReleaseSwitchesItsKeyOff) {
    // As the hook: releasing the first key clears the last key down, so the second key's
    // repeat lights it again.
    EXPECT_EQ(react({press(KEY_A), press(KEY_S), release(KEY_A), repeat(KEY_S), release(KEY_S)}),
              (Sent{"on 15", "pause 10", "on 21", "pause 10", "off 15", "pause 10", "on 21",
                    "pause 10", "off 21", "pause 10"}));
}

TEST(ReactLoop, EnterKeys_PadEnterLights115And116_MainEnter87And93) {
    EXPECT_EQ(
        react({press(KEY_KPENTER), release(KEY_KPENTER), press(KEY_ENTER), release(KEY_ENTER)}),
        (Sent{"on 115", "pause 10", "on 116", "pause 10", "off 115", "pause 10", "off 116",
              "pause 10", "on 87", "pause 10", "on 93", "pause 10", "off 87", "pause 10", "off 93",
              "pause 10"}));
}

TEST(ReactLoop, NumericPadLightsItsKeysWithNumLockOnAndOff_ArrowsTheirOwn) {
    EXPECT_EQ(
        react({press(KEY_KP8), release(KEY_KP8), press(KEY_UP), release(KEY_UP), numLock(true),
               press(KEY_KP8), release(KEY_KP8), press(KEY_KP5), release(KEY_KP5), numLock(false),
               press(KEY_KP5), release(KEY_KP5)}),
        (Sent{"on 106",   "pause 10", "off 106",  "pause 10", "on 92",    "pause 10", "off 92",
              "pause 10", "on 106",   "pause 10", "off 106",  "pause 10", "on 105",   "pause 10",
              "off 105",  "pause 10", "on 105",   "pause 10", "off 105",  "pause 10"}));
}

TEST(ReactLoop, PadKeyReleasedAfterNumLockChanged_SwitchesOffWhatItLit) {
    EXPECT_EQ(react({press(KEY_KP0), numLock(true), release(KEY_KP0)}),
              (Sent{"on 103", "pause 10", "off 103", "pause 10"}));
}

TEST(ReactLoop, KeysNoLedCarries_SendNothing_AndLeaveTheHeldKeyAlone) {
    EXPECT_EQ(react({press(KEY_A), press(KEY_VOLUMEUP), release(KEY_VOLUMEUP), repeat(KEY_A),
                     release(KEY_A), press(KEY_F13), release(KEY_F13)}),
              (Sent{"on 15", "pause 10", "off 15", "pause 10"}));
}

TEST(ReactLoop, KeyboardGoingAway_SwitchesOffTheKeyHeld_AndKeysLightAgainWhenBack) {
    EXPECT_EQ(react({press(KEY_A), kVanish, release(KEY_A), press(KEY_A), release(KEY_A)}),
              (Sent{"on 15", "pause 10", "off 15", "pause 10", "off 15", "pause 10", "on 15",
                    "pause 10", "off 15", "pause 10"}));
}

TEST(ReactLoop, EndWithAKeyLit_SwitchesItOff_AsItsReleaseWould) {
    EXPECT_EQ(react({press(KEY_UP)}), (Sent{"on 92", "pause 10", "off 92", "pause 10"}));
    EXPECT_EQ(react({press(KEY_KPENTER), repeat(KEY_KPENTER)}),
              (Sent{"on 115", "pause 10", "on 116", "pause 10", "off 115", "pause 10", "off 116",
                    "pause 10"}));
    EXPECT_EQ(react({press(KEY_A), release(KEY_A)}),
              (Sent{"on 15", "pause 10", "off 15", "pause 10"}));
}

TEST(ReactLoop, EveryKeyStillDown_IsSwitchedOffAtTheEndAndWhenTheKeyboardGoes) {
    // A released first key clears the handler's last key down; the second is still lit.
    EXPECT_EQ(react({press(KEY_A), press(KEY_S), release(KEY_A)}),
              (Sent{"on 15", "pause 10", "on 21", "pause 10", "off 15", "pause 10", "off 21",
                    "pause 10"}));
    EXPECT_EQ(react({press(KEY_A), press(KEY_S), press(KEY_D), repeat(KEY_S), kVanish}),
              (Sent{"on 15", "pause 10", "on 21", "pause 10", "on 27", "pause 10", "on 21",
                    "pause 10", "off 15", "pause 10", "off 21", "pause 10", "off 27", "pause 10"}));
}

TEST(ReactLoop, StopRequested_EndsBeforeTheNextEvent) {
    RecordedEvents source("test", {press(KEY_A), press(KEY_S)});
    RecordedKeyLights keys;
    StopSignal stop;
    stop.request();
    reactToKeys(source, keys, stop);
    EXPECT_EQ(keys.sent, Sent{});
}

// The whole command on the emulated keyboard, its recording handed in as --events would.
class ReactCommand : public ::testing::Test {
protected:
    int run(const std::vector<std::string>& arguments, std::vector<RecordedStep> steps) {
        const KeyReading reading{
            [&](const ReactArguments&, bool, std::string&) -> std::unique_ptr<KeyEventSource> {
                return std::make_unique<RecordedEvents>("the test's recording", steps);
            },
            reactToKeys};
        std::ostringstream out;
        std::ostringstream errors;
        const int code = runKelvkb(arguments, context(out, errors, reading));
        err = errors.str();
        return code;
    }

    ToolContext context(std::ostream& out, std::ostream& errors, const KeyReading& reading) {
        return {[this](bool, std::ostream&, std::string&) -> std::unique_ptr<LightingClient> {
                    return std::make_unique<LibraryClient>(keyboard, keyboard.sleeper());
                },
                out,
                errors,
                stop,
                {},
                &reading};
    }

    kblight::EmulatedController keyboard;
    StopSignal stop;
    std::string err;
};

TEST_F(ReactCommand, SetsTheModeWithADirection_ThenLightsTheKeysTyped) {
    ASSERT_EQ(run({"react", "17", "--colour", "3"},
                  {press(KEY_SPACE), release(KEY_SPACE), press(KEY_KPENTER)}),
              0);
    EXPECT_EQ(keyboard.sentCommands(),
              (Sent{"08 00 00 00 00 00 00 F7", // the current mode, whose direction is 0
                    "08 02 11 05 19 03 01 00", // ... so the reactive mode takes direction 1
                    "19 04 02 1F FF 00 00 C2", "19 04 02 25 FF 00 00 BC", "19 04 02 2B FF 00 00 B6",
                    "19 04 02 1F 00 00 00 C1", "19 04 02 25 00 00 00 BB", "19 04 02 2B 00 00 00 B5",
                    "19 04 02 73 FF 00 00 6E", "19 04 02 74 FF 00 00 6D",
                    // the end: the pad's Enter is still held
                    "19 04 02 73 00 00 00 6D", "19 04 02 74 00 00 00 6C"}));
    EXPECT_EQ(err, "kelvkb: react: keys light as they are typed on the test's recording; "
                   "SIGINT, SIGTERM or SIGHUP stops\n");
}

TEST_F(ReactCommand, WithoutAKeyboardToRead_LeavesTheLightingAsItWas) {
    const KeyReading none{[](const ReactArguments&, bool, std::string& error) {
                              error = "no keyboard to read";
                              return std::unique_ptr<KeyEventSource>();
                          },
                          reactToKeys};
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runKelvkb({"react", "4"}, context(out, errors, none)), 2);
    EXPECT_EQ(errors.str(), "kelvkb: react: no keyboard to read\n");
    // With --emulate what could not be read is the user's recording: a usage error.
    std::ostringstream emulated;
    EXPECT_EQ(runKelvkb({"--emulate", "react", "4", "--events", "r"}, context(out, emulated, none)),
              1);
    EXPECT_EQ(emulated.str(), "kelvkb: react: no keyboard to read\n");
    EXPECT_EQ(keyboard.sentCommands(), Sent{});
}

TEST(KeyboardChoice, BuiltInKeyboardByDefault_NamedOneWithInput) {
    const std::vector<InputDeviceInfo> devices = {
        {"/dev/input/event2", 2, "Power Button", BUS_HOST, 0, 1, false},
        {"/dev/input/event5", 5, "ITE Device(8291)", BUS_USB, 0x048D, 0xCE00, true},
        {"/dev/input/event7", 7, "USB Keyboard", BUS_USB, 0x046D, 0xC31C, true},
        {"/dev/input/event4", 4, "AT Translated Set 2 keyboard", BUS_I8042, 1, 1, true},
        {"/dev/input/event3", 3, "Other USB Keyboard", BUS_USB, 0x1234, 0x1, true},
    };
    EXPECT_EQ(chooseKeyboard(devices, ""), 3u);
    EXPECT_EQ(chooseKeyboard(devices, "USB Keyboard"), 2u);
    EXPECT_EQ(chooseKeyboard(devices, "Power Button"), 0u); // named: taken as asked
    EXPECT_EQ(chooseKeyboard(devices, "Missing"), std::nullopt);

    // No i8042 keyboard: the lowest event number that is not the lighting controller.
    const std::vector<InputDeviceInfo> external(devices.begin(), devices.begin() + 3);
    std::vector<InputDeviceInfo> usbOnly = external;
    usbOnly.push_back(devices[4]);
    EXPECT_EQ(chooseKeyboard(usbOnly, ""), 3u);
    EXPECT_EQ(chooseKeyboard({devices[0], devices[1]}, ""), std::nullopt);
}

} // namespace
} // namespace kelvkb
