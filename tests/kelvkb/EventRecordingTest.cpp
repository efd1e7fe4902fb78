// The --events recording's lines: names and decimal numbers as on the command line, and
// every other spelling of a number (hex, octal, a plus sign, past the type's range)
// refused with the line's number rather than read as some other event.
#include "kelvkb/linux/EventRecordingFile.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kelvkb {
namespace {

namespace fs = std::filesystem;

struct EventLine {
    std::string line;
    bool accepted;
    InputEvent event; // when accepted
};

class EventLines : public ::testing::TestWithParam<EventLine> {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("kelvkb-events-" + std::to_string(getpid()));
        std::ofstream(path) << "# one event\n\n" << GetParam().line << "\n";
    }
    void TearDown() override { fs::remove(path); }
    fs::path path;
};

TEST_P(EventLines, AreReadExactlyOrRefusedWithTheirLine) {
    std::string error;
    const std::unique_ptr<KeyEventSource> source = readEventRecording(path.string(), error);
    if (!GetParam().accepted) {
        EXPECT_FALSE(source);
        EXPECT_EQ(error, "--events: " + path.string() +
                             " line 3: not an input event (TYPE CODE VALUE, or vanish)");
        return;
    }
    ASSERT_TRUE(source) << error;
    StopSignal stop;
    InputEvent event{};
    ASSERT_EQ(source->next(event, stop), SourceNext::Event);
    EXPECT_EQ(event.type, GetParam().event.type);
    EXPECT_EQ(event.code, GetParam().event.code);
    EXPECT_EQ(event.value, GetParam().event.value);
    EXPECT_EQ(source->next(event, stop), SourceNext::Ended);
}

const EventLine kLines[] = {
    {"EV_KEY KEY_A 1", true, {EV_KEY, KEY_A, 1}},
    {"1 30 0", true, {EV_KEY, KEY_A, 0}},
    {"EV_LED LED_NUML 1 # on", true, {EV_LED, LED_NUML, 1}},
    {"EV_REL REL_X -2147483648", true, {EV_REL, REL_X, -2147483647 - 1}},
    {"EV_KEY KEY_A 2147483647", true, {EV_KEY, KEY_A, 2147483647}},
    {"EV_KEY KEY_A 4294967296", false, {}},
    {"EV_KEY KEY_A 2147483648", false, {}},
    {"EV_KEY KEY_A 99999999999999999999999999", false, {}},
    {"EV_KEY KEY_A +1", false, {}},
    {"EV_KEY KEY_A 0x1", false, {}},
    {"EV_KEY 0x1e 1", false, {}},
    {"0x01 KEY_A 1", false, {}},
    {"EV_KEY KEY_A -", false, {}},
    {"EV_KEY KEY_A 1 1", false, {}},
    {"EV_KEY KEY_A", false, {}},
    {"EV_KEY KEY_NOPE 1", false, {}},
    {"EV_KEY 768 1", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Recordings, EventLines, ::testing::ValuesIn(kLines));

} // namespace
} // namespace kelvkb
