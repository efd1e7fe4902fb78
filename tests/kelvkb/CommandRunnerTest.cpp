// kelvkb's commands and exit codes through the library's core against the emulated
// keyboard: present, absent, refusing commands, going away during an effect, and stopped
// by Ctrl+C while an effect runs.
#include "kelvkb/core/LibraryClient.h"
#include "tests/kelvkb/ToolRun.h"

#include "kblight/emulator/EmulatedController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace kelvkb {
namespace {

using kblight::EmulatedController;
using kblight::EmulatedFaults;

// The library's core with the emulated keyboard; what it printed and returned.
class KeyboardRun : public ::testing::Test {
protected:
    int run(const std::vector<std::string>& arguments) {
        const test::ToolRun result = test::runTool(
            arguments,
            [this](bool, std::ostream&) -> std::unique_ptr<LightingClient> {
                ++clientsMade;
                return std::make_unique<LibraryClient>(keyboard, keyboard.sleeper());
            },
            stop);
        out = result.out;
        err = result.err;
        return result.exitCode;
    }

    void TearDown() override {
        EXPECT_EQ(keyboard.openHandles(), 0);
        EXPECT_EQ(keyboard.protocolErrors(), std::vector<std::string>{});
    }

    EmulatedController keyboard;
    StopSignal stop;
    std::string out;
    std::string err;
    int clientsMade = 0;
};

struct ExitCase {
    std::vector<std::string> arguments;
    // The keyboard: 0 present, 1 absent, 2 refusing feature reports, 3 failing reads.
    int keyboard;
    int exitCode;
    std::string out;
    std::string err;
};

class ExitCodes : public KeyboardRun, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, FollowWhatHappened) {
    const ExitCase& c = GetParam();
    EmulatedFaults faults;
    if (c.keyboard == 1) {
        keyboard.setInterfaces({});
    }
    faults.rejectFeatureReports = c.keyboard == 2;
    faults.failFeatureReads = c.keyboard == 3;
    keyboard.setFaults(faults);

    EXPECT_EQ(run(c.arguments), c.exitCode);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, c.err);
}

const ExitCase kExitCases[] = {
    {{"brightness", "51"}, 0, 1, "", "kelvkb: LEVEL must be 0 to 50, not \"51\"\n"},
    {{"dance"}, 0, 1, "", "kelvkb: unknown command \"dance\" (see kelvkb --help)\n"},
    {{"brightness"}, 0, 0, "25\n", ""},
    {{"brightness", "40"}, 0, 0, "", ""},
    {{"info"},
     0,
     0,
     "keyboard: found, type 2\nfirmware: 1.2.0\nbrightness: 25\nmode: 1 (speed 5, brightness "
     "25, colour 1, direction 0, target 2)\n",
     ""},
    {{"info", "--json"},
     0,
     0,
     "{\"found\":true,\"type\":2,\"firmware\":[1,2,0],\"brightness\":25,\"mode\":{\"target\":2,"
     "\"mode\":1,\"speed\":5,\"brightness\":25,\"colour\":1,\"direction\":0}}\n",
     ""},
    {{"info"}, 1, 2, "keyboard: not found\n", "kelvkb: no keyboard found\n"},
    {{"info", "--json"}, 1, 2, "{\"found\":false}\n", "kelvkb: no keyboard found\n"},
    {{"colour", "3", "FF0000"}, 1, 2, "", "kelvkb: no keyboard found\n"},
    {{"effect", "sweep"}, 1, 2, "", "kelvkb: no keyboard found\n"},
    {{"colour", "3", "FF0000"},
     2,
     3,
     "",
     "kelvkb: colour: the keyboard failed (library result 2)\n"},
    {{"key", "3", "on"}, 2, 3, "", "kelvkb: key: the keyboard failed (library result -4)\n"},
    {{"welcome", "on"}, 2, 3, "", "kelvkb: welcome: the keyboard failed (library result -4)\n"},
    {{"recovery"}, 2, 3, "", "kelvkb: recovery: the keyboard failed (library result 2)\n"},
    {{"picture", "1", "5=FFFFFF"},
     2,
     3,
     "",
     "kelvkb: picture: the keyboard failed (library result 2)\n"},
    {{"brightness"}, 3, 3, "", "kelvkb: brightness: the keyboard failed (library result -1)\n"},
    {{"brightness", "3"},
     3,
     3,
     "",
     "kelvkb: brightness: the keyboard failed (library result -1)\n"},
    {{"info"},
     3,
     3,
     "",
     "kelvkb: info: firmware version: the keyboard failed (library result 2)\n"},
    {{"mode", "3"},
     3,
     3,
     "",
     "kelvkb: mode: current lighting mode: the keyboard failed (library result 2)\n"},
    {{"on"},
     3,
     3,
     "",
     "kelvkb: on: current lighting mode: the keyboard failed (library result 2)\n"},
    {{"effect", "bars"},
     3,
     3,
     "",
     "kelvkb: effect: brightness: the keyboard failed (library result -1)\n"},
    {{"picture", "2", "--read"},
     3,
     3,
     "",
     "kelvkb: picture: the keyboard failed (library result 3)\n"},
    // A mode given whole needs nothing read first.
    {{"mode", "3", "--speed", "1", "--brightness", "2", "--colour", "3", "--direction", "4"},
     3,
     0,
     "",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Keyboards, ExitCodes, ::testing::ValuesIn(kExitCases));

TEST_F(KeyboardRun, UsageErrorsAndHelpNeverTouchTheKeyboard) {
    EXPECT_EQ(run({"key", "200", "on"}), 1);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"picture", "--help"}), 0);
    EXPECT_EQ(clientsMade, 0);
    EXPECT_EQ(keyboard.opens(), 0);
}

TEST_F(KeyboardRun, HelpListsEveryCommandWithItsRanges) {
    ASSERT_EQ(run({"--help"}), 0);
    for (const char* text : {"info [--json]",
                             "brightness [LEVEL]",
                             "0 to 50",
                             "mode MODE",
                             "1 to 52",
                             "--speed 0 to 11",
                             "--colour 1 to 8",
                             "--direction 0 to 4",
                             "colour ZONE RRGGBB",
                             "9 to 15",
                             "key LED on|off",
                             "0 to 126",
                             "effect NAME",
                             "sweep, bars, rings, rotate or cycle",
                             "--frames 1",
                             "picture SLOT",
                             "SLOT 0 to 4",
                             "LED 1 to 128",
                             "welcome colours",
                             "VALUE 0 to 255",
                             "off",
                             "on",
                             "recovery",
                             "--emulate",
                             "2 no keyboard found"}) {
        EXPECT_NE(out.find(text), std::string::npos) << text;
    }
    ASSERT_EQ(run({"key", "--help"}), 0);
    EXPECT_EQ(out.rfind("Usage: kelvkb [--emulate] key LED on|off\n", 0), 0u);
}

TEST_F(KeyboardRun, CommandsReachTheKeyboard) {
    ASSERT_EQ(run({"colour", "10", "102030"}), 0);
    ASSERT_EQ(run({"key", "126", "on"}), 0);
    ASSERT_EQ(run({"mode", "7", "--direction", "3"}), 0);
    ASSERT_EQ(run({"picture", "3", "--target", "1", "2=A0B0C0"}), 0);
    ASSERT_EQ(run({"welcome", "on", "9"}), 0);
    const kblight::EmulatedDeviceState state = keyboard.deviceState();
    EXPECT_EQ(state.zones[10], (kblight::EmulatedColour{0x10, 0x20, 0x30}));
    EXPECT_EQ(state.zoneFlags[10], 1);
    EXPECT_EQ(state.keyLights[126], 0xFF);
    // The options left out kept the keyboard's values (speed 5, brightness 25, colour 1).
    EXPECT_EQ(state.modes[2].mode, 7);
    EXPECT_EQ(state.modes[2].speed, 5);
    EXPECT_EQ(state.modes[2].brightness, 25);
    EXPECT_EQ(state.modes[2].direction, 3);
    EXPECT_EQ(state.pictureTargets[3], 1);
    EXPECT_EQ(state.pictures[3][4], 0x00);
    EXPECT_EQ(state.pictures[3][5], 0xA0);
    EXPECT_EQ(state.welcomeEnable, 1);
    EXPECT_EQ(state.welcomeValue, 9);

    ASSERT_EQ(run({"picture", "3", "--read"}), 0);
    const std::string hex = out;
    EXPECT_EQ(hex.substr(0, 48), "00 00 00 00 00 A0 B0 C0 00 00 00 00 00 00 00 00\n");
    EXPECT_EQ(std::count(hex.begin(), hex.end(), '\n'), 12);
}

TEST_F(KeyboardRun, OffThenOnRestoresTheCurrentMode) {
    ASSERT_EQ(run({"mode", "9", "--brightness", "30"}), 0);
    ASSERT_EQ(run({"off"}), 0);
    EXPECT_EQ(keyboard.deviceState().modes[1].brightness, 0);
    keyboard.clearTranscript();
    ASSERT_EQ(run({"on"}), 0);
    EXPECT_EQ(keyboard.sentCommands().back(), "08 02 09 05 1E 01 00 00");
}

TEST_F(KeyboardRun, EffectEndsAfterExactlyTheFramesAskedFor) {
    for (const char* frames : {"1", "3", "7"}) {
        keyboard.setDeviceState(kblight::factoryDeviceState());
        ASSERT_EQ(run({"effect", "rings", "--frames", frames}), 0) << err;
        EXPECT_EQ(keyboard.deviceState().rowsReceived, 6u * std::stoul(frames));
    }
}

TEST_F(KeyboardRun, EffectOnAKeyboardThatGoesAwayFails) {
    EmulatedFaults faults;
    faults.removeAfterTransfers = 40;
    keyboard.setFaults(faults);
    EXPECT_EQ(run({"effect", "sweep"}), 3);
    EXPECT_EQ(err, "kelvkb: effect running, Ctrl+C stops it\n"
                   "kelvkb: effect: the keyboard stopped taking the effect's frames\n");
}

// A client that cannot count frames, as over the library file.
class UncountedClient : public LibraryClient {
public:
    using LibraryClient::LibraryClient;
    bool countsFrames() const override { return false; }
};

TEST_F(KeyboardRun, FramesNeedAClientThatCountsThem) {
    const test::ToolRun result = test::runTool(
        {"effect", "sweep", "--frames", "2"},
        [this](bool, std::ostream&) -> std::unique_ptr<LightingClient> {
            return std::make_unique<UncountedClient>(keyboard, keyboard.sleeper());
        },
        stop);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("--frames"), std::string::npos);
    EXPECT_EQ(keyboard.deviceState().rowsReceived, 0u);
}

TEST_F(KeyboardRun, FramesTheClientCannotCountAreAUsageErrorBeforeTheKeyboardIsLookedFor) {
    keyboard.setInterfaces({});
    const test::ToolRun result = test::runTool(
        {"effect", "sweep", "--frames", "3"},
        [this](bool, std::ostream&) -> std::unique_ptr<LightingClient> {
            return std::make_unique<UncountedClient>(keyboard, keyboard.sleeper());
        },
        stop);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("kelvkb: effect: --frames: ", 0), 0u) << result.err;
    EXPECT_EQ(keyboard.opens(), 0);
}

TEST_F(KeyboardRun, VersionIsTheProjectVersion) {
    ASSERT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out, "kelvkb " KELVKB_EXPECTED_VERSION "\n");
    EXPECT_EQ(clientsMade, 0);
}

// Standard output that takes nothing, as a full disk or a closed pipe.
TEST_F(KeyboardRun, OutputThatCannotBeWrittenIsAFailure) {
    std::ostream lost(nullptr);
    std::ostringstream messages;
    const ToolContext tool{[this](bool, std::ostream&, std::string&) {
                               return std::make_unique<LibraryClient>(keyboard, keyboard.sleeper());
                           },
                           lost,
                           messages,
                           stop,
                           {}};
    EXPECT_EQ(runKelvkb({"info", "--json"}, tool), 3);
    EXPECT_EQ(messages.str(), "kelvkb: the output could not be written\n");
    EXPECT_EQ(runKelvkb({"--help"}, tool), 3);
    // A command that fails keeps its own exit code.
    keyboard.setInterfaces({});
    EXPECT_EQ(runKelvkb({"info"}, tool), 2);
}

TEST_F(KeyboardRun, StopDuringAnEffectEndsItAfterAWholeFrameWithExitZero) {
    int code = -1;
    std::thread tool([&] { code = run({"effect", "cycle", "--speed", "0"}); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (keyboard.deviceState().rowsReceived < 20 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop.request();
    tool.join();
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(err, "kelvkb: effect running, Ctrl+C stops it\n");
    const std::size_t rows = keyboard.deviceState().rowsReceived;
    EXPECT_GE(rows, 20u);
    EXPECT_EQ(rows % 6, 0u);
}

} // namespace
} // namespace kelvkb
