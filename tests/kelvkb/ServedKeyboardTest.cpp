// The served keyboard over the library's core and the emulated controller: Direct's
// frames through the row path with the latest colours, a keyboard mode with its own
// colours, and the keyboard going and coming back.
#include "kelvkb/core/ServedKeyboard.h"
#include "kelvkb/core/DirectFrame.h"
#include "kelvkb/core/LibraryClient.h"
#include "kelvkb/core/ReactLoop.h"
#include "kelvkb/core/SdkKeyboardLayout.h"

#include "kblight/emulator/EmulatedController.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace kelvkb::sdk {
namespace {

using namespace std::chrono_literals;

class CountedFrames : public FrameObserver {
public:
    void frameWritten(std::uint64_t updates) override {
        lastUpdates.store(updates);
        frames.fetch_add(1);
    }
    std::atomic<int> frames{0};
    std::atomic<std::uint64_t> lastUpdates{0};
};

template <class Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class ServedKeyboardTest : public ::testing::Test {
protected:
    ServedKeyboardTest() { emulated.setRealPauses(true); }

    kblight::EmulatedController emulated;
    LibraryClient client{emulated, emulated.sleeper()};
    CountedFrames frames;
    std::atomic<int> listChanges{0};
    ServedKeyboard keyboard{client, [this] { listChanges.fetch_add(1); }, &frames};
};

TEST_F(ServedKeyboardTest, DirectStreamsTheLatestColoursAsSixRows) {
    keyboard.start();
    ASSERT_EQ(keyboard.controllerCount(), 1u);
    emulated.clearTranscript();
    std::vector<RgbColour> colours(keyboardLayout().leds.size(), RgbColour{0, 0, 0xFF});
    keyboard.setColours(0, colours);
    ASSERT_TRUE(eventually([&] { return frames.frames.load() >= 1; }));
    keyboard.stop();
    // First the streamed mode, as the effects set it; then one row report per row.
    const std::vector<std::string> commands = emulated.sentCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().substr(0, 8), "08 02 33");
    const kblight::KeyFrame expected = composeFrame(colours);
    const auto rows = emulated.outputReports();
    ASSERT_GE(rows.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        const auto& report = rows[rows.size() - 6 + static_cast<std::size_t>(r)];
        ASSERT_GE(report.size(), kblight::kRowReportLayout);
        EXPECT_TRUE(std::equal(expected.row(r), expected.row(r) + kblight::kRowBytes,
                               report.begin() + kblight::kRowImageAt))
            << "row " << r;
    }
    EXPECT_EQ(frames.lastUpdates.load(), 1u);
}

TEST_F(ServedKeyboardTest, AModeSendsItsColoursAndTheModeCommand) {
    keyboard.start();
    emulated.clearTranscript();
    ModeSettings settings;
    settings.speed = 3;
    settings.brightness = 40;
    settings.direction = 2;
    settings.colourMode = kColourModeSpecific;
    settings.colours = {{0xFF, 0, 0}, {0, 0xFF, 0}};
    keyboard.setMode(7, settings);
    ASSERT_TRUE(eventually([&] { return emulated.sentCommands().size() >= 3; }));
    keyboard.stop();
    const std::vector<std::string> commands = emulated.sentCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].substr(0, 17), "14 00 01 FF 00 00");
    EXPECT_EQ(commands[1].substr(0, 17), "14 00 02 00 FF 00");
    EXPECT_EQ(commands[2].substr(0, 20), "08 02 07 03 28 01 02");
}

TEST_F(ServedKeyboardTest, AKeyboardThatGoesIsCountedOutAndBackIn) {
    keyboard.start();
    keyboard.setClientsConnected(true);
    emulated.setInterfaces({});
    keyboard.setColours(0, {RgbColour{1, 2, 3}});
    ASSERT_TRUE(eventually([&] { return listChanges.load() == 1; }));
    EXPECT_EQ(keyboard.controllerCount(), 0u);
    emulated.setInterfaces({kblight::controllerInterface()});
    ASSERT_TRUE(eventually([&] { return listChanges.load() == 2; }));
    EXPECT_EQ(keyboard.controllerCount(), 1u);
    // Direct's colours reach it again.
    EXPECT_TRUE(eventually([&] { return frames.frames.load() >= 1; }));
    keyboard.stop();
}

// A client whose library reaches no row path, as the exports of KELVKB_DLL.dll do not.
class PictureOnlyClient : public LibraryClient {
public:
    using LibraryClient::LibraryClient;
    bool hasRowPath() const override { return false; }
};

TEST(ServedKeyboardPicture, WithoutARowPathDirectGoesAsAUserPicture) {
    kblight::EmulatedController emulated;
    emulated.setRealPauses(true);
    PictureOnlyClient client(emulated, emulated.sleeper());
    CountedFrames frames;
    ServedKeyboard keyboard(
        client, [] {}, &frames);
    keyboard.start();
    emulated.clearTranscript();
    std::vector<RgbColour> colours(keyboardLayout().leds.size());
    std::size_t esc = 0;
    while (keyboardLayout().leds[esc].name != "ESC") {
        ++esc;
    }
    colours[esc] = {0x11, 0x22, 0x33};
    keyboard.setColours(0, colours);
    ASSERT_TRUE(eventually([&] { return frames.frames.load() >= 1; }));
    keyboard.stop();
    const std::vector<std::string> commands = emulated.sentCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].substr(0, 8), "08 02 33");
    // Slot 0 of the current lighting, no flag.
    EXPECT_EQ(commands[1].substr(0, 14), "12 02 00 08 00");
    const auto blocks = emulated.outputReports();
    ASSERT_EQ(blocks.size(), 8u); // the picture's eight blocks
    // ESC is LED index 6: its four bytes at 4 x 5 in the first block.
    const auto& block = blocks.front();
    ASSERT_GE(block.size(), kblight::kPictureBlockAt + 24);
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + kblight::kPictureBlockAt + 20,
                                        block.begin() + kblight::kPictureBlockAt + 24),
              (std::vector<std::uint8_t>{0x00, 0x11, 0x22, 0x33}));
}

// ESC pressed and released, then nothing until stopped.
class TypedEsc : public KeyEventSource {
public:
    SourceNext next(InputEvent& event, const StopSignal& stop) override {
        if (m_sent < 2) {
            event = {EV_KEY, KEY_ESC, m_sent++ == 0 ? 1 : 0};
            return SourceNext::Event;
        }
        stop.waitUntil([] { return false; });
        return SourceNext::Ended;
    }
    bool numLock() const override { return false; }
    std::string description() const override { return "a typed ESC"; }

private:
    int m_sent = 0;
};

TEST_F(ServedKeyboardTest, AReactiveModeLightsTheKeysAsTheyAreTyped) {
    const KeyReading reading{[](const ReactArguments&, bool, std::string&) {
                                 return std::unique_ptr<KeyEventSource>(new TypedEsc);
                             },
                             reactToKeys};
    std::ostringstream messages;
    ServedReactiveKeys typed(reading, client, messages);
    keyboard.lightTypedKeys(typed);
    keyboard.start();
    emulated.clearTranscript();
    ModeSettings settings;
    settings.direction = 1;
    settings.colourMode = kColourModeRandom;
    keyboard.setMode(6, settings);
    // ESC is LED index 6: on, then off.
    const auto lit = [&](const char* command) {
        const auto commands = emulated.sentCommands();
        return std::any_of(commands.begin(), commands.end(),
                           [&](const std::string& c) { return c.rfind(command, 0) == 0; });
    };
    EXPECT_TRUE(eventually([&] { return lit("19 04 02 06 FF") && lit("19 04 02 06 00"); }));
    keyboard.stop();
    EXPECT_EQ(messages.str(), "kelvkb: serve: keys light as they are typed on a typed ESC\n");
}

} // namespace
} // namespace kelvkb::sdk
