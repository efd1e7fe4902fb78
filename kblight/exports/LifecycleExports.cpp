// Exported lifecycle functions.
#include "kblight/exports/NoThrow.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"

using namespace kblight;

extern "C" {

int KELVKB_CALL KELVDLL_InitialDLL(void) {
    return noThrow(kInitialNoController, [] { return processLibrary().InitialDLL(); });
}

int KELVKB_CALL KELVDLL_DestroyDLL(void) {
    return noThrow(kDone, [] { return processLibrary().DestroyDLL(); });
}

int KELVKB_CALL KELVDLL_GetMEKBTYPE(void) {
    return noThrow(kNoKeyboard, [] { return processLibrary().GetMEKBTYPE(); });
}

} // extern "C"
