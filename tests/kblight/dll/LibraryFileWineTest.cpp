// The library file as a client loads it: all 21 functions exported by name, and an
// unload that neither hangs on a running effect (which keeps the file until it is
// stopped) nor leaves its key hook behind. The demo's
// file is used, whose controller is the emulated one.
#include "common/win/UniqueHandle.h"
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/dll/LoadedLibrary.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace kblight::test {
namespace {

win::UniqueModule loadEmulatedLibrary() {
    return win::UniqueModule(LoadLibraryW(besideProgram(L"emulated\\KELVKB_DLL.dll").c_str()));
}

// Key-downs that reach a hook installed before the library's.
int g_keyDowns = 0;

LRESULT CALLBACK countKeyDowns(int code, WPARAM message, LPARAM lParam) {
    if (code == HC_ACTION && message == WM_KEYDOWN) {
        ++g_keyDowns;
    }
    return CallNextHookEx(nullptr, code, message, lParam);
}

void pumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
}

void tapKey(WORD vk) {
    INPUT inputs[2]{};
    for (INPUT& in : inputs) {
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

TEST(LibraryFile, ExportsAllTwentyOneFunctionsUndecorated) {
    const win::UniqueModule shipped(LoadLibraryW(besideProgram(L"KELVKB_DLL.dll").c_str()));
    ASSERT_TRUE(shipped);
    for (const char* name :
         {"KELVDLL_InitialDLL",       "KELVDLL_DestroyDLL",       "KELVDLL_GetMEKBTYPE",
          "KELVDLL_GetBacklight",     "KELVDLL_SetBacklight",     "KELVDLL_GET_Firmware_Version",
          "KELVDLL_SET_LED_Type",     "KELVDLL_GET_LED_Type",     "KELVDLL_Set_Color",
          "KELVDLL_Get_Color",        "KELVDLL_Set_key_Color",    "KELVDLL_Welcome_LED_setup",
          "KELVDLL_Recovery_Data",    "KELVDLL_Set_User_Picture", "KELVDLL_Get_User_Picture",
          "KELVDLL_iSetWelColor_14H", "KELVDLL_CaptureCMDBuffer", "KELVDLL_Capture4ZONEBuffer",
          "KELVDLL_SwitchLight",      "KELVDLL_SwitchLight_4Z",   "KELVDLL_Set_Row_LED"}) {
        EXPECT_NE(GetProcAddress(shipped.get(), name), nullptr) << name;
    }
    // Without the keyboard the captures refuse with -1.
    auto capture =
        bound<int(KELVKB_CALL*)(LightingRequest*)>(shipped.get(), "KELVDLL_CaptureCMDBuffer");
    LightingRequest request;
    std::memset(&request, 0, sizeof request);
    EXPECT_EQ(capture(&request), -1);
}

TEST(LibraryFile, UnloadWhileAnEffectRunsReturnsAndTheFileGoesOnceTheEffectStops) {
    win::UniqueModule library = loadEmulatedLibrary();
    ASSERT_TRUE(library);
    auto setRowLed =
        bound<int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, const ZoneColour*, uint32_t)>(
            library.get(), "KELVDLL_Set_Row_LED");
    ASSERT_NE(setRowLed, nullptr);
    ZoneColour colours[7]{};
    colours[0] = {1, 0x20, 0x40, 0x60};

    ASSERT_EQ(setRowLed(1, 0x23, 0, colours, 0), 240);
    pumpFor(50);

    // The effect thread holds its own reference: the file stays while it streams.
    library.reset();
    EXPECT_NE(GetModuleHandleW(L"KELVKB_DLL.dll"), nullptr);
    library = loadEmulatedLibrary();
    ASSERT_TRUE(library);
    EXPECT_EQ(bound<int(KELVKB_CALL*)()>(library.get(), "KELVDLL_DestroyDLL")(), 240);
    library.reset();
    EXPECT_EQ(GetModuleHandleW(L"KELVKB_DLL.dll"), nullptr);
}

TEST(LibraryFile, UnloadWithTheKeyHookInstalledLeavesKeysWorking) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LibraryFileTestClient";
    RegisterClassW(&wc);
    const win::UniqueWindow window(CreateWindowExW(0, wc.lpszClassName, L"MainWindow",
                                                   WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                                   nullptr, wc.hInstance, nullptr));
    ASSERT_TRUE(window);
    const win::UniqueHook counter(
        SetWindowsHookExW(WH_KEYBOARD_LL, countKeyDowns, GetModuleHandleW(nullptr), 0));
    ASSERT_TRUE(counter);
    win::UniqueModule library = loadEmulatedLibrary();
    ASSERT_TRUE(library);
    auto capture =
        bound<int(KELVKB_CALL*)(LightingRequest*)>(library.get(), "KELVDLL_CaptureCMDBuffer");
    LightingRequest request;
    std::memset(&request, 0, sizeof request);
    request.mode = 6;
    request.direction = 2;
    ASSERT_EQ(capture(&request), 240);
    tapKey('K');
    pumpFor(100);

    library.reset();

    // The library file removes its hook when it goes: one left behind would call into the
    // unloaded file at the next key.
    g_keyDowns = 0;
    tapKey('K');
    pumpFor(200);
    EXPECT_EQ(g_keyDowns, 1);
}

} // namespace
} // namespace kblight::test
