#include "kblight/keyhook/win/WindowsKeyHookSystem.h"

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <atomic>

namespace kblight {

namespace {

// The sink of the installed hook, read by the hook procedure on the installing thread.
std::atomic<KeyEventSink*> g_sink{nullptr};

KeyTransition transitionOf(WPARAM message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return KeyTransition::Down;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return KeyTransition::Up;
    default:
        return KeyTransition::Other;
    }
}

LRESULT CALLBACK lowLevelKeyboardProc(int code, WPARAM message, LPARAM lParam) {
    KeyEventSink* sink = g_sink.load();
    if (code == HC_ACTION && sink != nullptr) {
        auto* info = reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam);
        KeyEvent event{info->vkCode, info->scanCode, info->flags, info->time,
                       static_cast<std::uintptr_t>(info->dwExtraInfo)};
        try {
            sink->onKeyEvent(transitionOf(message), event);
        } catch (...) {
            // Lighting is a side show: the event goes on whatever happened to its commands.
        }
        info->vkCode = event.code;
    }
    return CallNextHookEx(nullptr, code, message, lParam);
}

// Owns the system's hook and its sink; removing it unhooks before the sink goes, so the
// library's hook never outlives the library (nor the unloaded file its procedure is in).
class WindowsKeyHook : public InstalledKeyHook {
public:
    WindowsKeyHook(win::UniqueHook hook, std::unique_ptr<KeyEventSink> sink)
        : m_sink(std::move(sink)), m_hook(std::move(hook)) {}
    ~WindowsKeyHook() override {
        m_hook.reset();
        g_sink.store(nullptr);
    }

private:
    std::unique_ptr<KeyEventSink> m_sink;
    win::UniqueHook m_hook;
};

} // namespace

std::unique_ptr<InstalledKeyHook>
WindowsKeyHookSystem::install(std::unique_ptr<KeyEventSink> sink) {
    KeyEventSink* expected = nullptr;
    if (!g_sink.compare_exchange_strong(expected, sink.get())) {
        return nullptr;
    }
    // Without such a window the module is none and the system decides whether it hooks.
    const HWND window = FindWindowW(nullptr, kHookWindowTitle);
    const auto module = window != nullptr
                            ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE))
                            : nullptr;
    win::UniqueHook hook(SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKeyboardProc, module, 0));
    if (!hook) {
        g_sink.store(nullptr);
        return nullptr;
    }
    return std::make_unique<WindowsKeyHook>(std::move(hook), std::move(sink));
}

} // namespace kblight
