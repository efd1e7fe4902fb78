// The exported C functions hand their arguments, in their order, to the library instance
// of the process.
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/support/ProcessLibraryOnEmulator.h"

#include <gtest/gtest.h>

#include <functional>

namespace kblight::test {
namespace {

using Lines = std::vector<std::string>;

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(KELVDLL_InitialDLL(), 1);
        processController().clearTranscript();
    }
    static Lines sent() { return processController().sentCommands(); }
};

TEST_F(ExportsTest, EachExportSendsItsArgumentsInOrder) {
    std::uint8_t out[192] = {};
    WelcomeRequest welcome{};
    welcome.zones[2] = {1, 0x0A, 0x0B, 0x0C};
    const PictureItem item{2, 0x21, 0x22, 0x23};
    const struct {
        const char* name;
        std::function<int()> call;
        int result;
        Lines commands;
    } cases[] = {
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
    };
    for (const auto& c : cases) {
        processController().clearTranscript();
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(sent(), c.commands) << c.name;
    }
    EXPECT_EQ(processController().protocolErrors(), Lines{});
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
