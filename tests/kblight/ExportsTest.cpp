// The exported C functions hand their arguments, in their order, to the library instance
// and the key hooks of the process.
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/support/ProcessLibraryOnEmulator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

// An exported call, what it returns and the commands it sends.
struct ExportCall {
    const char* name;
    std::function<int()> call;
    int result;
    Lines commands;
};

class ExportsTest : public ::testing::Test {
protected:
    // Each test starts from a keyboard as it comes from the factory, present and whole.
    void SetUp() override {
        processController().setFaults({});
        processController().setDeviceState(factoryDeviceState());
        ASSERT_EQ(KELVDLL_InitialDLL(), 1);
        processController().clearTranscript();
    }
    static Lines sent() { return processController().sentCommands(); }

    // Each call on its own transcript, in the order given.
    static void expectEach(const std::vector<ExportCall>& calls) {
        for (const ExportCall& c : calls) {
            processController().clearTranscript();
            EXPECT_EQ(c.call(), c.result) << c.name;
            EXPECT_EQ(sent(), c.commands) << c.name;
        }
        EXPECT_EQ(processController().protocolErrors(), Lines{});
    }

    // The process's library keeps a pointer to the last captured request, so the records
    // outlive every test.
    static LightingRequest& request() {
        static LightingRequest record;
        return record;
    }
    static ZoneRequest& zones() {
        static ZoneRequest record;
        return record;
    }
};

TEST_F(ExportsTest, EachExportSendsItsArgumentsInOrder) {
    std::uint8_t out[192] = {};
    WelcomeRequest welcome{};
    welcome.zones[2] = {1, 0x0A, 0x0B, 0x0C};
    const PictureItem item{2, 0x21, 0x22, 0x23};
    expectEach({
        {"SetBacklight",
         [] { return KELVDLL_SetBacklight(0x10); },
         240,
         {"88 00 00 00 00 00 00 77", "08 02 01 05 10 01 00 DE"}},
        {"SET_LED_Type",
         [] { return KELVDLL_SET_LED_Type(0x103, 7, 6, 5, 4, 3, 0x1FF); },
         240,
         {"08 03 07 06 05 04 03 FF"}},
        {"Set_Color",
         [] { return KELVDLL_Set_Color(12, 1, 2, 3, 1); },
         240,
         {"14 00 0C 01 02 03 00 01"}},
        {"Get_Color",
         [&] { return KELVDLL_Get_Color(5, out, out + 1, out + 2); },
         240,
         {"94 00 05 00 00 00 00 66"}},
        {"Set_key_Color",
         [] { return KELVDLL_Set_key_Color(9, 0xFF); },
         240,
         {"19 04 02 09 FF 00 00 D8"}},
        {"Welcome_LED_setup",
         [] { return KELVDLL_Welcome_LED_setup(0, 7); },
         240,
         {"1A 05 00 07 00 00 00 D9"}},
        {"Recovery_Data", [] { return KELVDLL_Recovery_Data(); }, 240, {"13 FF 00 00 00 00 00 ED"}},
        {"Set_User_Picture",
         [&] { return KELVDLL_Set_User_Picture(3, 1, 1, 4, &item); },
         240,
         {"12 04 03 08 01 00 00 DD"}},
        {"Get_User_Picture",
         [&] { return KELVDLL_Get_User_Picture(3, out); },
         240,
         {"92 00 03 00 00 00 00 6A"}},
        {"iSetWelColor_14H",
         [&] { return KELVDLL_iSetWelColor_14H(&welcome); },
         240,
         {"14 00 0B 0A 0B 0C 00 01", "88 00 00 00 00 00 00 77", "08 03 33 01 19 01 01 00"}},
    });
}

TEST_F(ExportsTest, EachCaptureAndSwitchSendsItsRecord) {
    std::memset(&request(), 0, sizeof(LightingRequest));
    request().zones[2] = {1, 0x02, 0x20, 0x30};
    request().flag = 0x5A;
    std::memset(&zones(), 0, sizeof(ZoneRequest));
    zones().target = 1;
    zones().zones[9] = {1, 0x09, 0x19, 0x29};
    zones().mode = 3;
    zones().speed = 2;
    zones().brightness = 10;
    zones().colour = 1;
    zones().flag = 0x101;
    expectEach({
        {"CaptureCMDBuffer",
         [] { return KELVDLL_CaptureCMDBuffer(&request()); },
         240,
         {"14 00 02 02 20 30 00 00"}},
        {"CaptureCMDBuffer without a record",
         [] { return KELVDLL_CaptureCMDBuffer(nullptr); },
         9,
         {}},
        {"Capture4ZONEBuffer",
         [] { return KELVDLL_Capture4ZONEBuffer(&zones()); },
         240,
         {"14 00 09 09 19 29 00 01", "08 02 03 02 0A 01 00 01"}},
        {"SwitchLight off, the captured request's flag",
         [] { return KELVDLL_SwitchLight(0, nullptr); },
         240,
         {"08 01 01 01 00 01 01 5A"}},
        {"SwitchLight on",
         [] { return KELVDLL_SwitchLight(1, &request()); },
         240,
         {"14 00 02 02 20 30 00 00"}},
        {"SwitchLight_4Z off, its own request's flag",
         [] { return KELVDLL_SwitchLight_4Z(0, &zones()); },
         240,
         {"08 01 01 01 00 01 01 01"}},
        {"SwitchLight_4Z on without a record",
         [] { return KELVDLL_SwitchLight_4Z(1, nullptr); },
         -1,
         {}},
    });
}

TEST_F(ExportsTest, AReactiveCaptureLightsKeysThroughTheProcessKeyHooks) {
    std::memset(&request(), 0, sizeof(LightingRequest));
    request().mode = 6;
    request().direction = 2;
    ASSERT_EQ(KELVDLL_CaptureCMDBuffer(&request()), 240);
    ASSERT_NE(processHooks().sink, nullptr);
    processController().clearTranscript();

    KeyEvent space{0x20, 0, 0, 0, 0};
    processHooks().sink->onKeyEvent(KeyTransition::Down, space);

    const Lines lit = sent();
    KeyEvent release = space;
    processHooks().sink->onKeyEvent(KeyTransition::Up, release);

    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.front().substr(0, 8), "19 04 02");
}

TEST_F(ExportsTest, SetRowLedChecksSpeedAndVariantAndStreamsTheColoursGiven) {
    std::array<::ZoneColour, 7> colours{};
    colours[0] = {1, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(KELVDLL_Set_Row_LED(1, 0x26, 12, colours.data(), 0), 12);
    EXPECT_EQ(KELVDLL_Set_Row_LED(1, 0x26, 0, colours.data(), 5), 15);
    EXPECT_TRUE(processController().wire().empty());

    EmulatedFaults removal;
    removal.removeAfterTransfers = 2 * kTransfersPerFrame;
    processController().setFaults(removal);
    EXPECT_EQ(KELVDLL_Set_Row_LED(1, 0x26, 0, colours.data(), 0), 240);

    const auto frames = streamedFrames(processController());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1][0][kPlaneC], 0xAA); // colour 0 after the first step
    EXPECT_EQ(KELVDLL_Set_Row_LED(0, 0x26, 0, nullptr, 0), 240);
}

TEST_F(ExportsTest, QueriesFillTheOutputsInOrder) {
    EXPECT_EQ(KELVDLL_GetMEKBTYPE(), 2);
    EXPECT_EQ(KELVDLL_GetBacklight(), 25);
    std::uint8_t v[3] = {9, 9, 9};
    EXPECT_EQ(KELVDLL_GET_Firmware_Version(&v[0], &v[1], &v[2]), 240);
    EXPECT_EQ(v[0] * 100 + v[1] * 10 + v[2], 120);
    std::uint8_t m[6] = {};
    EXPECT_EQ(KELVDLL_GET_LED_Type(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]), 240);
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[3], 25);
    EXPECT_EQ(KELVDLL_DestroyDLL(), 240);
}

} // namespace
} // namespace kblight::test
