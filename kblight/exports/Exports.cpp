// The exported functions, one per entry of the export list: each hands its arguments to
// its work on the process's library instance and key hook system, and never throws.
#include "kblight/core/LightingCommands.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/exports/ExportList.h"
#include "kblight/exports/NoThrow.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/requests/core/LightingRequests.h"

using namespace kblight;

#define KBLIGHT_DEFINE_EXPORT(result, name, parameters, arguments, failure, work)                  \
    result KBLIGHT_EXPORT_CALL KELVDLL_##name parameters {                                         \
        return noThrow(failure, [&]([[maybe_unused]] Library& library,                             \
                                    [[maybe_unused]] KeyHookSystem& keyHooks) { return work; });   \
    }

extern "C" {
KBLIGHT_EXPORTS(KBLIGHT_DEFINE_EXPORT)
} // extern "C"
