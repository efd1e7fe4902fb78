// The library instance of the demo's file: the emulated controller in its factory state
// takes the place of the keyboard; threads, pauses and the keyboard hook are real.
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/emulator/EmulatedController.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/keyhook/win/WindowsKeyHookSystem.h"
#include "kblight/win/Win32ThreadLauncher.h"
#include "kblight/win/WinSleeper.h"

namespace kblight {

namespace {
// Nobody reads the transcript of the demo's keyboard, so none is kept.
class DemoKeyboard : public EmulatedController {
public:
    DemoKeyboard() { setRecording(false); }
};
} // namespace

Library& processLibrary() {
    static DemoKeyboard controller;
    static WinSleeper sleeper;
    static Win32ThreadLauncher threads;
    static Library library({controller, sleeper, threads, softwareEffectTable()});
    return library;
}

KeyHookSystem& processKeyHooks() {
    static WindowsKeyHookSystem hooks;
    return hooks;
}

} // namespace kblight
