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
        // The loader lock is held here. A running effect holds its own reference on the
        // library, so this comes only after its work has finished (often on the effect
        // thread itself, as it leaves); the wait is bounded all the same, needs no loader
        // lock, and is skipped when the process ends (its threads are gone already).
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
