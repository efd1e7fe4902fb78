// KELVDLL_GetBacklight and KELVDLL_SetBacklight. Neither looks at DeviceReady: without a
// device path the status read fails and so do they.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/StatusQuery.h"

namespace kblight {

int GetBacklight(Library& library) {
    const auto reply = guardedStatusQuery(library);
    return reply ? (*reply)[kStatusBrightness] : kNotReady;
}

int SetBacklight(Library& library, std::uint32_t level) {
    const auto reply = statusQuery(library.transport());
    if (!reply) {
        return kNotReady;
    }
    const CommandReply& status = *reply;
    library.transport().SendCommand(
        setModeCheckedCommand({kTargetCurrent, status[kStatusMode], status[kStatusSpeed],
                               low8(level), status[kStatusColour], status[kStatusDirection]}));
    return kDone;
}

} // namespace kblight
