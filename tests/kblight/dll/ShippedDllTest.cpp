// The shipped KELVKB_DLL.dll as a client loads it, on a machine without the keyboard.
#include "common/win/ModuleExports.h"
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/dll/LoadedLibrary.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kblight::test {
namespace {

using Query = int(KELVKB_CALL*)();
using OneArgument = int(KELVKB_CALL*)(uint32_t);
using TwoArguments = int(KELVKB_CALL*)(uint32_t, uint32_t);
using ThreeOutputs = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*);

const std::vector<std::string> kExports = {
    "KELVDLL_InitialDLL",       "KELVDLL_DestroyDLL",       "KELVDLL_GetMEKBTYPE",
    "KELVDLL_GetBacklight",     "KELVDLL_SetBacklight",     "KELVDLL_GET_Firmware_Version",
    "KELVDLL_SET_LED_Type",     "KELVDLL_GET_LED_Type",     "KELVDLL_Set_Color",
    "KELVDLL_Get_Color",        "KELVDLL_Set_key_Color",    "KELVDLL_Welcome_LED_setup",
    "KELVDLL_Recovery_Data",    "KELVDLL_Set_User_Picture", "KELVDLL_Get_User_Picture",
    "KELVDLL_iSetWelColor_14H", "KELVDLL_CaptureCMDBuffer", "KELVDLL_Capture4ZONEBuffer",
    "KELVDLL_SwitchLight",      "KELVDLL_SwitchLight_4Z",   "KELVDLL_Set_Row_LED",
};

class ShippedDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryW(besideProgram(L"KELVKB_DLL.dll").c_str());
        ASSERT_NE(module, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (module != nullptr) {
            EXPECT_TRUE(unloadWithin(module, 10000));
        }
    }

    HMODULE module = nullptr;
};

TEST_F(ShippedDllTest, ExportsExactlyTheLibraryFunctionsUndecorated) {
    std::vector<std::string> names = win::ExportedNames(module);
    std::vector<std::string> expected = kExports;
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(ShippedDllTest, WithoutTheKeyboardNothingIsReady) {
    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetMEKBTYPE")(), 0);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_InitialDLL")(), -2);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetMEKBTYPE")(), 0);

    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetBacklight")(), -1);
    EXPECT_EQ(bound<OneArgument>(module, "KELVDLL_SetBacklight")(20), -1);
    uint8_t a = 7, b = 7, c = 7;
    EXPECT_EQ(bound<ThreeOutputs>(module, "KELVDLL_GET_Firmware_Version")(&a, &b, &c), -1);
    EXPECT_EQ(a + b + c, 21);
    using SetLedType =
        int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
    EXPECT_EQ(bound<SetLedType>(module, "KELVDLL_SET_LED_Type")(2, 1, 0, 0, 1, 0, 0), -1);
    using GetLedType =
        int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*);
    uint8_t m[6] = {};
    EXPECT_EQ(
        bound<GetLedType>(module, "KELVDLL_GET_LED_Type")(m, m + 1, m + 2, m + 3, m + 4, m + 5),
        -1);
    using SetColor = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
    EXPECT_EQ(bound<SetColor>(module, "KELVDLL_Set_Color")(1, 1, 2, 3, 0), -1);
    using GetColor = int(KELVKB_CALL*)(uint32_t, uint8_t*, uint8_t*, uint8_t*);
    EXPECT_EQ(bound<GetColor>(module, "KELVDLL_Get_Color")(1, &a, &b, &c), -1);
    EXPECT_EQ(bound<TwoArguments>(module, "KELVDLL_Set_key_Color")(1, 0xFF), -1);
    EXPECT_EQ(bound<TwoArguments>(module, "KELVDLL_Welcome_LED_setup")(1, 0), -1);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_Recovery_Data")(), -1);
    using SetPicture =
        int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, const PictureItem*);
    EXPECT_EQ(bound<SetPicture>(module, "KELVDLL_Set_User_Picture")(0, 0, 0, 2, nullptr), -1);
    using GetPicture = int(KELVKB_CALL*)(uint32_t, uint8_t*);
    uint8_t picture[192] = {};
    EXPECT_EQ(bound<GetPicture>(module, "KELVDLL_Get_User_Picture")(0, picture), -1);
    using Welcome = int(KELVKB_CALL*)(WelcomeRequest*);
    WelcomeRequest request{};
    EXPECT_EQ(bound<Welcome>(module, "KELVDLL_iSetWelColor_14H")(&request), 240);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_DestroyDLL")(), 240);
}

TEST_F(ShippedDllTest, LoadsAndUnloadsAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        HMODULE again = LoadLibraryW(besideProgram(L"KELVKB_DLL.dll").c_str());
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(unloadWithin(again, 10000)) << "round " << round;
    }
}

} // namespace
} // namespace kblight::test
