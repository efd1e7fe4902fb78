// The seam to the system's low-level keyboard hook. The shipped library installs a real
// WH_KEYBOARD_LL hook through the window titled "MainWindow"; tests install a stand-in
// that hands them the sink so they can replay key events.
#pragma once

#include "kblight/core/LibraryState.h"
#include "kblight/keyhook/core/KeyHandler.h"

#include <memory>

namespace kblight {

// Receives every low-level keyboard event on the thread that installed the hook. It never
// swallows one: the system passes each on after the sink has seen it.
class KeyEventSink {
public:
    virtual ~KeyEventSink() = default;
    virtual void onKeyEvent(KeyTransition transition, KeyEvent& event) = 0;
};

class KeyHookSystem {
public:
    virtual ~KeyHookSystem() = default;

    // Installs a hook whose events go to sink, which the installed hook then owns; none
    // when the system refused the hook.
    virtual std::unique_ptr<InstalledKeyHook> install(std::unique_ptr<KeyEventSink> sink) = 0;
};

} // namespace kblight
