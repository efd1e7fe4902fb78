// The reactive key hook with the system's real low-level keyboard hook: a capture of a
// reactive mode installs it through the window titled "MainWindow", synthetic key input
// reaches the callback, and the keyboard receives its key lights.
#include "common/win/UniqueHandle.h"
#include "kblight/keyhook/win/WindowsKeyHookSystem.h"
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace kblight::test {
namespace {

// What a hook installed before the library's sees once the library's passes events on.
std::vector<DWORD> g_passedOn;

LRESULT CALLBACK observer(int code, WPARAM message, LPARAM lParam) {
    if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
        g_passedOn.push_back(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode);
    }
    return CallNextHookEx(nullptr, code, message, lParam);
}

win::UniqueWindow createMainWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KeyHookTestClient";
    RegisterClassW(&wc);
    return win::UniqueWindow(CreateWindowExW(0, wc.lpszClassName, L"MainWindow",
                                             WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                             wc.hInstance, nullptr));
}

void sendKey(WORD vk, bool extended) {
    INPUT inputs[2]{};
    for (INPUT& in : inputs) {
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Pumps this thread's messages (the hook callback runs inside the pump) until the
// condition holds or the limit passes.
template <class Condition> bool pumpUntil(Condition condition, DWORD limitMs = 5000) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!condition()) {
        if (GetTickCount64() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

bool sent(const EmulatedController& controller, const std::string& command) {
    const auto commands = controller.sentCommands();
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

LightingRequest reactiveRequest(std::uint8_t direction) {
    LightingRequest r;
    std::memset(&r, 0, sizeof r);
    r.mode = 6;
    r.direction = direction;
    return r;
}

TEST(KeyHookUnderWine, CaptureWithDirectionZeroInstallsNoHook) {
    LightingLibrary<> lib;
    WindowsKeyHookSystem hooks;
    LightingRequest request = reactiveRequest(0);

    CaptureCMDBuffer(lib.library, hooks, &request);

    EXPECT_EQ(lib.library.state().KeyHook, nullptr);
}

TEST(KeyHookUnderWine, RealHookLightsThePressedKeyAndPassesEveryEventOn) {
    const win::UniqueWindow window = createMainWindow();
    ASSERT_TRUE(window);
    const win::UniqueHook watcher(
        SetWindowsHookExW(WH_KEYBOARD_LL, observer, GetModuleHandleW(nullptr), 0));
    ASSERT_TRUE(watcher);
    LightingLibrary<> lib;
    WindowsKeyHookSystem hooks;
    LightingRequest request = reactiveRequest(2);

    ASSERT_EQ(CaptureCMDBuffer(lib.library, hooks, &request), 240);
    ASSERT_NE(lib.library.state().KeyHook, nullptr);
    CaptureCMDBuffer(lib.library, hooks, &request); // installed once: the second finds it
    lib.controller.clearTranscript();
    g_passedOn.clear();

    sendKey('A', false);
    EXPECT_TRUE(pumpUntil([&] { return sent(lib.controller, "19 04 02 0F 00 00 00 D1"); }));
    EXPECT_EQ(lib.controller.sentCommands(),
              (std::vector<std::string>{"19 04 02 0F FF 00 00 D2", "19 04 02 0F 00 00 00 D1"}));

    // The pad's Enter: both of its positions light, and the event goes on.
    sendKey(VK_RETURN, true);
    EXPECT_TRUE(pumpUntil([&] { return sent(lib.controller, "19 04 02 74 00 00 00 6C"); }));
    EXPECT_TRUE(sent(lib.controller, "19 04 02 73 FF 00 00 6E"));
    EXPECT_TRUE(pumpUntil([&] { return g_passedOn.size() >= 2; }));
    ASSERT_EQ(g_passedOn.size(), 2u);
    EXPECT_EQ(g_passedOn[0], static_cast<DWORD>('A'));
    // The translated code goes on in the event record.
    EXPECT_EQ(g_passedOn[1], 0xFDu);
    EXPECT_EQ(lib.library.state().LastKeyDown, 0u);
}

TEST(KeyHookUnderWine, SecondLibraryInTheProcessGetsNoSecondHook) {
    LightingLibrary<> first, second;
    WindowsKeyHookSystem hooks;
    LightingRequest request = reactiveRequest(2);

    CaptureCMDBuffer(first.library, hooks, &request);
    CaptureCMDBuffer(second.library, hooks, &request);

    EXPECT_NE(first.library.state().KeyHook, nullptr);
    EXPECT_EQ(second.library.state().KeyHook, nullptr);
}

} // namespace
} // namespace kblight::test
