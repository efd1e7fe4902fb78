// Exported captures and lighting switches.
#include "kblight/exports/NoThrow.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"
#include "kblight/requests/core/LightingRequests.h"

using namespace kblight;

extern "C" {

int KELVKB_CALL KELVDLL_CaptureCMDBuffer(LightingRequest* request) {
    return noThrow(kNotReady, [&] {
        return kblight::CaptureCMDBuffer(processLibrary(), processKeyHooks(), request);
    });
}

int KELVKB_CALL KELVDLL_Capture4ZONEBuffer(ZoneRequest* request) {
    return noThrow(kNotReady,
                   [&] { return kblight::Capture4ZONEBuffer(processLibrary(), request); });
}

int KELVKB_CALL KELVDLL_SwitchLight(uint32_t on, LightingRequest* request) {
    return noThrow(kNotReady, [&] {
        return kblight::SwitchLight(processLibrary(), processKeyHooks(), on, request);
    });
}

int KELVKB_CALL KELVDLL_SwitchLight_4Z(uint32_t on, ZoneRequest* request) {
    return noThrow(kNotReady,
                   [&] { return kblight::SwitchLight_4Z(processLibrary(), on, request); });
}

} // extern "C"
