// Exported start and stop of the software effects.
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/exports/NoThrow.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"

using namespace kblight;

extern "C" {

int KELVKB_CALL KELVDLL_Set_Row_LED(uint32_t run, uint32_t mode, uint32_t speed,
                                    const ::ZoneColour* colours, uint32_t variant) {
    return noThrow(kNotReady, [&] {
        return kblight::Set_Row_LED(processLibrary(), run, mode, speed, colours, variant);
    });
}

} // extern "C"
