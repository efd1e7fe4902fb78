// The single-command exports on a library over the emulated controller: the bytes each
// call puts on the wire, its range errors without traffic, and its failures.
#include "kblight/core/LightingCommands.h"
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

std::uint8_t sink[6];

struct CommandCase {
    const char* name;
    std::function<int(Library&)> call;
    int result;
    Lines commands;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandWireTest : public LibraryFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandWireTest, PutsExactlyItsBytesOnTheWire) {
    makeReady();
    EXPECT_EQ(GetParam().call(library()), GetParam().result);
    EXPECT_EQ(commands(), GetParam().commands);
}

const PictureItem kOneItem[] = {{1, 2, 3, 4}};

INSTANTIATE_TEST_SUITE_P(
    ValidCalls, CommandWireTest,
    ::testing::Values(
        CommandCase{"GetBacklight",
                    [](Library& l) { return GetBacklight(l); },
                    25,
                    {"88 00 00 00 00 00 00 77"}},
        CommandCase{"SetBacklight keeps the status and checks byte 7",
                    [](Library& l) { return SetBacklight(l, 40); },
                    240,
                    {"88 00 00 00 00 00 00 77", "08 02 01 05 28 01 00 C6"}},
        CommandCase{"SetBacklight does not range-check the level",
                    [](Library& l) { return SetBacklight(l, 0x1FF); },
                    240,
                    {"88 00 00 00 00 00 00 77", "08 02 01 05 FF 01 00 EF"}},
        CommandCase{"GET_Firmware_Version",
                    [](Library& l) { return GET_Firmware_Version(l, sink, sink + 1, sink + 2); },
                    240,
                    {"80 00 00 00 00 00 00 7F"}},
        CommandCase{"SET_LED_Type at every upper bound",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 11, 50, 8, 4, 0x77); },
                    240,
                    {"08 02 34 0B 32 08 04 77"}},
        CommandCase{"SET_LED_Type takes the low 8 bits",
                    [](Library& l) {
                        return SET_LED_Type(l, 0x103, 0x201, 0x300, 0x400, 0x501, 0x600, 0x7FF);
                    },
                    240,
                    {"08 03 01 00 00 01 00 FF"}},
        CommandCase{"GET_LED_Type",
                    [](Library& l) {
                        return GET_LED_Type(l, sink, sink + 1, sink + 2, sink + 3, sink + 4,
                                            sink + 5);
                    },
                    240,
                    {"08 00 00 00 00 00 00 F7"}},
        CommandCase{"Set_Color zone 15",
                    [](Library& l) { return Set_Color(l, 15, 1, 2, 3, 1); },
                    240,
                    {"14 00 0F 01 02 03 00 01"}},
        CommandCase{"Get_Color zone 6",
                    [](Library& l) { return Get_Color(l, 6, sink, sink + 1, sink + 2); },
                    240,
                    {"94 00 06 00 00 00 00 65"}},
        CommandCase{"Set_key_Color 126 on",
                    [](Library& l) { return Set_key_Color(l, 126, 0xFF); },
                    240,
                    {"19 04 02 7E FF 00 00 63"}},
        CommandCase{"Set_key_Color 0 off",
                    [](Library& l) { return Set_key_Color(l, 0, 0); },
                    240,
                    {"19 04 02 00 00 00 00 E0"}},
        CommandCase{"Welcome_LED_setup",
                    [](Library& l) { return Welcome_LED_setup(l, 1, 0x42); },
                    240,
                    {"1A 05 01 42 00 00 00 9D"}},
        CommandCase{"Recovery_Data",
                    [](Library& l) { return Recovery_Data(l); },
                    240,
                    {"13 FF 00 00 00 00 00 ED"}},
        CommandCase{"Set_User_Picture",
                    [](Library& l) { return Set_User_Picture(l, 1, 1, 1, 2, kOneItem); },
                    240,
                    {"12 02 01 08 01 00 00 E1"}},
        CommandCase{"Get_User_Picture",
                    [](Library& l) {
                        std::array<std::uint8_t, 192> out{};
                        return Get_User_Picture(l, 4, out.data());
                    },
                    240,
                    {"92 00 04 00 00 00 00 69"}}));

INSTANTIATE_TEST_SUITE_P(
    RangeErrors, CommandWireTest,
    ::testing::Values(
        CommandCase{"SET_LED_Type target 0",
                    [](Library& l) { return SET_LED_Type(l, 0, 52, 11, 50, 8, 4, 0); },
                    10,
                    {}},
        CommandCase{"SET_LED_Type target 4",
                    [](Library& l) { return SET_LED_Type(l, 4, 52, 11, 50, 8, 4, 0); },
                    10,
                    {}},
        CommandCase{"SET_LED_Type mode 0",
                    [](Library& l) { return SET_LED_Type(l, 2, 0, 11, 50, 8, 4, 0); },
                    11,
                    {}},
        CommandCase{"SET_LED_Type mode 53",
                    [](Library& l) { return SET_LED_Type(l, 2, 53, 11, 50, 8, 4, 0); },
                    11,
                    {}},
        CommandCase{"SET_LED_Type speed 12",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 12, 50, 8, 4, 0); },
                    12,
                    {}},
        CommandCase{"SET_LED_Type brightness 51",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 11, 51, 8, 4, 0); },
                    13,
                    {}},
        CommandCase{"SET_LED_Type colour 0",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 11, 50, 0, 4, 0); },
                    14,
                    {}},
        CommandCase{"SET_LED_Type colour 9",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 11, 50, 9, 4, 0); },
                    14,
                    {}},
        CommandCase{"SET_LED_Type direction 5",
                    [](Library& l) { return SET_LED_Type(l, 2, 52, 11, 50, 8, 5, 0); },
                    15,
                    {}},
        CommandCase{"SET_LED_Type first bad argument wins",
                    [](Library& l) { return SET_LED_Type(l, 2, 53, 12, 51, 9, 5, 0); },
                    11,
                    {}},
        CommandCase{
            "Set_Color zone 16", [](Library& l) { return Set_Color(l, 16, 1, 2, 3, 0); }, 30, {}},
        CommandCase{"Get_Color zone 7",
                    [](Library& l) { return Get_Color(l, 7, sink, sink + 1, sink + 2); },
                    30,
                    {}},
        CommandCase{"Get_Color output missing",
                    [](Library& l) { return Get_Color(l, 1, sink, nullptr, sink + 2); },
                    32,
                    {}},
        CommandCase{"Set_key_Color LED 127",
                    [](Library& l) { return Set_key_Color(l, 127, 0xFF); },
                    -3,
                    {}},
        CommandCase{"Set_key_Color state 0x80",
                    [](Library& l) { return Set_key_Color(l, 1, 0x80); },
                    -3,
                    {}},
        CommandCase{"Welcome_LED_setup enable 2",
                    [](Library& l) { return Welcome_LED_setup(l, 2, 0); },
                    -3,
                    {}},
        CommandCase{"Set_User_Picture target 5",
                    [](Library& l) { return Set_User_Picture(l, 0, 0, 0, 5, nullptr); },
                    20,
                    {}},
        CommandCase{"Set_User_Picture slot 5",
                    [](Library& l) { return Set_User_Picture(l, 5, 0, 0, 2, nullptr); },
                    20,
                    {}},
        CommandCase{"Set_User_Picture flag 2",
                    [](Library& l) { return Set_User_Picture(l, 0, 2, 0, 2, nullptr); },
                    21,
                    {}},
        CommandCase{"Set_User_Picture items missing",
                    [](Library& l) { return Set_User_Picture(l, 0, 0, 1, 2, nullptr); },
                    20,
                    {}},
        CommandCase{"Get_User_Picture slot 5",
                    [](Library& l) {
                        std::array<std::uint8_t, 192> out{};
                        return Get_User_Picture(l, 5, out.data());
                    },
                    20,
                    {}},
        CommandCase{"Get_User_Picture out missing",
                    [](Library& l) { return Get_User_Picture(l, 0, nullptr); },
                    20,
                    {}},
        CommandCase{"GET_Firmware_Version output missing",
                    [](Library& l) { return GET_Firmware_Version(l, sink, sink + 1, nullptr); },
                    2,
                    {}},
        CommandCase{"GET_LED_Type output missing",
                    [](Library& l) {
                        return GET_LED_Type(l, sink, sink + 1, sink + 2, nullptr, sink + 4,
                                            sink + 5);
                    },
                    2,
                    {}},
        CommandCase{"iSetWelColor_14H request missing",
                    [](Library& l) { return iSetWelColor_14H(l, nullptr); },
                    -1,
                    {}}));

// Without a controller: -1 from every export that checks readiness, and from the backlight
// exports because their status read fails; no device traffic at all.
class UnreadyCommandTest : public LibraryFixture,
                           public ::testing::WithParamInterface<CommandCase> {};

TEST_P(UnreadyCommandTest, ReturnsMinusOneWithoutTraffic) {
    makeUnready();
    EXPECT_EQ(GetParam().call(library()), GetParam().result);
    EXPECT_EQ(wire(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    NoController, UnreadyCommandTest,
    ::testing::Values(
        CommandCase{"GetBacklight", [](Library& l) { return GetBacklight(l); }, -1, {}},
        CommandCase{"SetBacklight", [](Library& l) { return SetBacklight(l, 10); }, -1, {}},
        CommandCase{"GET_Firmware_Version",
                    [](Library& l) { return GET_Firmware_Version(l, sink, sink + 1, sink + 2); },
                    -1,
                    {}},
        CommandCase{"SET_LED_Type",
                    [](Library& l) { return SET_LED_Type(l, 9, 99, 99, 99, 99, 99, 0); },
                    -1,
                    {}},
        CommandCase{"GET_LED_Type",
                    [](Library& l) {
                        return GET_LED_Type(l, sink, sink + 1, sink + 2, sink + 3, sink + 4,
                                            sink + 5);
                    },
                    -1,
                    {}},
        CommandCase{"Set_Color", [](Library& l) { return Set_Color(l, 99, 0, 0, 0, 0); }, -1, {}},
        CommandCase{
            "Get_Color", [](Library& l) { return Get_Color(l, 99, nullptr, sink, sink); }, -1, {}},
        CommandCase{"Set_key_Color", [](Library& l) { return Set_key_Color(l, 200, 3); }, -1, {}},
        CommandCase{
            "Welcome_LED_setup", [](Library& l) { return Welcome_LED_setup(l, 5, 0); }, -1, {}},
        CommandCase{"Recovery_Data", [](Library& l) { return Recovery_Data(l); }, -1, {}},
        CommandCase{"Set_User_Picture",
                    [](Library& l) { return Set_User_Picture(l, 9, 9, 1, 9, nullptr); },
                    -1,
                    {}},
        CommandCase{"Get_User_Picture",
                    [](Library& l) { return Get_User_Picture(l, 9, nullptr); },
                    -1,
                    {}}));

// Device failures, each reached through one fault of the controller.
struct FailureCase {
    const char* name;
    std::function<void(EmulatedFaults&)> fault;
    std::function<int(Library&)> call;
    int result;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandFailureTest : public LibraryFixture,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommandFailureTest, ReportsItsCode) {
    makeReady();
    EmulatedFaults faults;
    GetParam().fault(faults);
    controller().setFaults(faults);
    EXPECT_EQ(GetParam().call(library()), GetParam().result);
}

auto rejected = [](EmulatedFaults& f) { f.rejectFeatureReports = true; };
auto unreadable = [](EmulatedFaults& f) { f.failFeatureReads = true; };
auto refused = [](EmulatedFaults& f) { f.refuseOpens = true; };
auto answering(EmulatedReply reply) {
    return [reply](EmulatedFaults& f) { f.forcedReply = reply; };
}

int getColour(Library& l) {
    std::uint8_t a = 0, b = 0, c = 0;
    return Get_Color(l, 3, &a, &b, &c);
}

int getPicture(Library& l) {
    std::array<std::uint8_t, 192> out{};
    return Get_User_Picture(l, 2, out.data());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CommandFailureTest,
    ::testing::Values(
        FailureCase{"GetBacklight unreadable", unreadable,
                    [](Library& l) { return GetBacklight(l); }, -1},
        FailureCase{"SetBacklight unreadable", unreadable,
                    [](Library& l) { return SetBacklight(l, 3); }, -1},
        FailureCase{"SetBacklight ignores a rejected send",
                    [](EmulatedFaults& f) { f.removeAfterTransfers = 2; },
                    [](Library& l) { return SetBacklight(l, 3); }, 240},
        FailureCase{
            "GET_Firmware_Version no echo", [](EmulatedFaults& f) { f.withheldEchoes = 20; },
            [](Library& l) { return GET_Firmware_Version(l, sink, sink + 1, sink + 2); }, 2},
        FailureCase{"GET_LED_Type refused", refused,
                    [](Library& l) {
                        return GET_LED_Type(l, sink, sink + 1, sink + 2, sink + 3, sink + 4,
                                            sink + 5);
                    },
                    2},
        FailureCase{"SET_LED_Type rejected", rejected,
                    [](Library& l) { return SET_LED_Type(l, 2, 1, 0, 0, 1, 0, 0); }, 2},
        FailureCase{"Set_Color rejected", rejected,
                    [](Library& l) { return Set_Color(l, 1, 0, 0, 0, 0); }, 2},
        FailureCase{"Get_Color rejected", rejected, getColour, -4},
        FailureCase{"Get_Color unreadable", unreadable, getColour, -5},
        FailureCase{"Get_Color answer for another zone", answering({0x94, 0, 4, 1, 2, 3, 0, 0}),
                    getColour, -6},
        FailureCase{"Get_Color answer to another command", answering({0x88, 0, 3, 1, 2, 3, 0, 0}),
                    getColour, -6},
        FailureCase{"Set_key_Color rejected", rejected,
                    [](Library& l) { return Set_key_Color(l, 5, 0xFF); }, -4},
        FailureCase{"Welcome_LED_setup rejected", rejected,
                    [](Library& l) { return Welcome_LED_setup(l, 0, 0); }, -4},
        FailureCase{"Recovery_Data rejected", rejected, [](Library& l) { return Recovery_Data(l); },
                    2},
        FailureCase{"Set_User_Picture rejected", rejected,
                    [](Library& l) { return Set_User_Picture(l, 0, 0, 0, 2, nullptr); }, 2},
        FailureCase{"Set_User_Picture block failed", [](EmulatedFaults& f) { f.failWrites = true; },
                    [](Library& l) { return Set_User_Picture(l, 0, 0, 0, 2, nullptr); }, 3},
        FailureCase{"Get_User_Picture rejected", rejected, getPicture, 2},
        FailureCase{"Get_User_Picture unreadable", unreadable, getPicture, 3},
        FailureCase{"Get_User_Picture answer for another slot",
                    answering({0x92, 0, 3, 8, 0, 0, 0, 0}), getPicture, 4},
        FailureCase{"Get_User_Picture answer without eight blocks",
                    answering({0x92, 0, 2, 7, 0, 0, 0, 0}), getPicture, 4},
        FailureCase{"Get_User_Picture block failed", [](EmulatedFaults& f) { f.failReads = true; },
                    getPicture, 5}));

class LightingCommandsTest : public LibraryFixture {
protected:
    void SetUp() override { makeReady(); }
};

TEST_F(LightingCommandsTest, GetBacklightReadsTheStatusEvenWhenNotReady) {
    library().state().DeviceReady = 0;
    EXPECT_EQ(GetBacklight(library()), 25);
}

TEST_F(LightingCommandsTest, QueriesHandTheReplyBytesToTheOutputs) {
    std::uint8_t v[3] = {};
    ASSERT_EQ(GET_Firmware_Version(library(), &v[0], &v[1], &v[2]), 240);
    EXPECT_EQ((std::vector<std::uint8_t>(v, v + 3)), (std::vector<std::uint8_t>{1, 2, 0}));

    std::uint8_t m[6] = {};
    ASSERT_EQ(GET_LED_Type(library(), &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]), 240);
    EXPECT_EQ((std::vector<std::uint8_t>(m, m + 6)),
              (std::vector<std::uint8_t>{2, 1, 5, 25, 1, 0}));

    ASSERT_EQ(Set_Color(library(), 4, 0x11, 0x22, 0x33, 0), 240);
    std::uint8_t c[3] = {};
    ASSERT_EQ(Get_Color(library(), 4, &c[0], &c[1], &c[2]), 240);
    EXPECT_EQ((std::vector<std::uint8_t>(c, c + 3)), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
}

TEST_F(LightingCommandsTest, SetUserPictureWritesTheItemsIntoTheirLedSlots) {
    const PictureItem items[] = {{1, 0x10, 0x20, 0x30},   {0, 0xEE, 0xEE, 0xEE},
                                 {128, 0x41, 0x42, 0x43}, {129, 9, 9, 9},
                                 {255, 9, 9, 9},          {1, 0x11, 0x21, 0x31}};
    ASSERT_EQ(Set_User_Picture(library(), 3, 0, 6, 2, items), 240);

    EmulatedPicture expected{};
    expected[1] = 0x11; // the later item for LED 1 wins
    expected[2] = 0x21;
    expected[3] = 0x31;
    expected[508 + 1] = 0x41; // LED 128 is the last slot
    expected[508 + 2] = 0x42;
    expected[508 + 3] = 0x43;
    EXPECT_EQ(controller().deviceState().pictures[3], expected);
}

TEST_F(LightingCommandsTest, SetUserPictureWithNoItemsSendsEightZeroBlocks) {
    ASSERT_EQ(Set_User_Picture(library(), 0, 0, 0, 2, nullptr), 240);
    const auto blocks = controller().outputReports();
    ASSERT_EQ(blocks.size(), 8u);
    for (const auto& block : blocks) {
        EXPECT_EQ(block, std::vector<std::uint8_t>(65, 0));
    }
}

TEST_F(LightingCommandsTest, GetUserPictureFills192BytesAndNoMore) {
    const PictureItem items[] = {{1, 1, 2, 3}, {48, 4, 5, 6}, {49, 7, 8, 9}};
    ASSERT_EQ(Set_User_Picture(library(), 2, 0, 3, 2, items), 240);

    std::array<std::uint8_t, 256> out{};
    out.fill(0xAB);
    ASSERT_EQ(Get_User_Picture(library(), 2, out.data()), 240);
    const EmulatedPicture stored = controller().deviceState().pictures[2];
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 192, stored.begin()));
    EXPECT_EQ(out[4 * 47 + 1], 4); // LED 48 is the last slot read
    EXPECT_TRUE(
        std::all_of(out.begin() + 192, out.end(), [](std::uint8_t b) { return b == 0xAB; }));
}

TEST_F(LightingCommandsTest, RecoveryAndPicturesStopARunningEffectFirst) {
    startFakeEffectThread();
    ASSERT_EQ(Recovery_Data(library()), 240);
    EXPECT_EQ(library().state().EffectThread, nullptr);
    EXPECT_EQ(threads.log.waits, 1);

    startFakeEffectThread();
    // Even a refused picture stops the effect: the stop comes before the checks.
    EXPECT_EQ(Set_User_Picture(library(), 9, 0, 0, 2, nullptr), 20);
    EXPECT_EQ(library().state().EffectThread, nullptr);
}

TEST_F(LightingCommandsTest, OtherCommandsLeaveARunningEffectAlone) {
    startFakeEffectThread();
    library().state().EffectRunning = 1;
    EXPECT_EQ(Set_Color(library(), 1, 1, 1, 1, 0), 240);
    EXPECT_EQ(GetBacklight(library()), 25);
    EXPECT_EQ(Set_key_Color(library(), 1, 0xFF), 240);
    EXPECT_NE(library().state().EffectThread, nullptr);
    EXPECT_EQ(library().state().EffectRunning, 1);
    EXPECT_EQ(threads.log.suspendCalls, 0);
}

} // namespace
} // namespace kblight::test
