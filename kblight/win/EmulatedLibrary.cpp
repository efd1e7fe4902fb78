// The library instance of the demo's file: the emulated controller in its factory state
// takes the place of the keyboard; threads and pauses are real.
#include "Win32ThreadLauncher.h"
#include "WinSleeper.h"
#include "effects/core/SoftwareEffects.h"
#include "emulator/EmulatedController.h"
#include "exports/ProcessLibrary.h"

namespace kblight {

Library& processLibrary() {
    static EmulatedController controller;
    static WinSleeper sleeper;
    static Win32ThreadLauncher threads;
    static Library library({controller, sleeper, threads, softwareEffectTable()});
    return library;
}

} // namespace kblight
