// Exported lifecycle functions.
#include "KELVKB_DLL.h"
#include "NoThrow.h"
#include "ProcessLibrary.h"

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
