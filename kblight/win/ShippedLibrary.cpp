// The library instance of the shipped file: the system's HID interfaces, Win32 threads.
#include "Win32ThreadLauncher.h"
#include "WinHidBackend.h"
#include "WinSleeper.h"
#include "effects/core/SoftwareEffects.h"
#include "exports/ProcessLibrary.h"

namespace kblight {

Library& processLibrary() {
    static WinHidBackend backend;
    static WinSleeper sleeper;
    static Win32ThreadLauncher threads;
    static Library library({backend, sleeper, threads, softwareEffectTable()});
    return library;
}

} // namespace kblight
