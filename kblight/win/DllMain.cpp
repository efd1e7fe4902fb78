// The library file's entry point: discovery when a process loads it, the clean-up when
// it goes.
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        KELVDLL_InitialDLL();
        DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        // The loader lock is held here: a running effect is waited for only a bounded
        // time, and not at all when the process ends (its threads are gone already).
        try {
            kblight::processLibrary().DestroyAtUnload(reserved != nullptr);
        } catch (...) {
        }
        break;
    default:
        break;
    }
    return TRUE;
}
