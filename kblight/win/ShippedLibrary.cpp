// The library instance and key hooks of the shipped file: the system's HID interfaces,
// Win32 threads, the system's keyboard hook.
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/keyhook/win/WindowsKeyHookSystem.h"
#include "kblight/win/Win32ThreadLauncher.h"
#include "kblight/win/WinHidBackend.h"
#include "kblight/win/WinSleeper.h"

namespace kblight {

Library& processLibrary() {
    static WinHidBackend backend;
    static WinSleeper sleeper;
    static Win32ThreadLauncher threads;
    static Library library({backend, sleeper, threads, softwareEffectTable()});
    return library;
}

KeyHookSystem& processKeyHooks() {
    static WindowsKeyHookSystem hooks;
    return hooks;
}

} // namespace kblight
