// The demo's KELVKB_DLL.dll, whose keyboard is the emulated controller in its factory
// state: found at load, answering like the device.
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/dll/LoadedLibrary.h"

#include <gtest/gtest.h>

namespace kblight::test {
namespace {

using Query = int(KELVKB_CALL*)();

class EmulatedDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryW(besideProgram(L"emulated\\KELVKB_DLL.dll").c_str());
        ASSERT_NE(module, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (module != nullptr) {
            EXPECT_TRUE(unloadWithin(module, 10000));
        }
    }

    HMODULE module = nullptr;
};

TEST_F(EmulatedDllTest, FindsTheEmulatedKeyboardAtLoadAndAnswersWhatNuvReads) {
    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetMEKBTYPE")(), 2);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetBacklight")(), 25);
    uint8_t version[3] = {};
    using Firmware = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*);
    EXPECT_EQ(
        bound<Firmware>(module, "KELVDLL_GET_Firmware_Version")(version, version + 1, version + 2),
        240);
    EXPECT_EQ(version[0], 1);
    EXPECT_EQ(version[1], 2);
    EXPECT_EQ(version[2], 0);
}

TEST_F(EmulatedDllTest, KeepsTheBrightnessItWasGiven) {
    using SetBacklight = int(KELVKB_CALL*)(uint32_t);
    EXPECT_EQ(bound<SetBacklight>(module, "KELVDLL_SetBacklight")(40), 240);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_GetBacklight")(), 40);
    EXPECT_EQ(bound<Query>(module, "KELVDLL_InitialDLL")(), 1);
}

TEST_F(EmulatedDllTest, ARunningEffectKeepsTheLibraryLoadedUntilItIsStopped) {
    using SetRowLed = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, const ZoneColour*, uint32_t);
    ZoneColour colours[7] = {};
    colours[0] = {1, 0xFF, 0x80, 0x00};
    ASSERT_EQ(bound<SetRowLed>(module, "KELVDLL_Set_Row_LED")(1, 0x20, 0, colours, 1), 240);

    EXPECT_TRUE(unloadWithin(module, 10000));
    module = nullptr;
    // The effect thread still runs the library's code, so the file stays mapped.
    HMODULE again = LoadLibraryW(besideProgram(L"emulated\\KELVKB_DLL.dll").c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(bound<Query>(again, "KELVDLL_GetBacklight")(), 25);
    EXPECT_EQ(bound<Query>(again, "KELVDLL_DestroyDLL")(), 240);
    EXPECT_TRUE(unloadWithin(again, 10000));
    EXPECT_EQ(GetModuleHandleW(besideProgram(L"emulated\\KELVKB_DLL.dll").c_str()), nullptr);
}

} // namespace
} // namespace kblight::test
