// The system's low-level keyboard hook behind the key hook seam. The hook procedure copies
// each event into a plain KeyEvent, hands it to the sink, writes the translated key code
// back into the system's record and passes the event on.
#pragma once

#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kblight {

// The client window whose module instance the hook is installed with.
constexpr wchar_t kHookWindowTitle[] = L"MainWindow";

class WindowsKeyHookSystem : public KeyHookSystem {
public:
    // One hook per process: while one is installed, another installation is refused.
    std::unique_ptr<InstalledKeyHook> install(std::unique_ptr<KeyEventSink> sink) override;
};

} // namespace kblight
