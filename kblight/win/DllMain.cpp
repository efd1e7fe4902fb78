// The library file's entry point: discovery when a process loads it, the clean-up when
// it goes.
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // Discovery runs here, under the loader lock, because clients rely on it: NUV and
        // others load the library, bind the exports they use and never call
        // KELVDLL_InitialDLL, so the controller must be found by the time the load
        // returns. It is safe enough under the lock because it only calls into setupapi.dll
        // and hid.dll, which this file imports and the loader has therefore initialised
        // before this entry point, and it starts no thread and waits for none (at load
        // there is no effect thread to stop).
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
