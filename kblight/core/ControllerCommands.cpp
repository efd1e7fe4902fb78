// KELVDLL_Recovery_Data and KELVDLL_Welcome_LED_setup.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"

namespace kblight {

int Recovery_Data(Library& library) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    library.StopEffectThread();
    return library.transport().SendCommand(recoveryCommand()) == kTransferDone ? kDone
                                                                               : kSendFailed;
}

int Welcome_LED_setup(Library& library, std::uint32_t enable, std::uint32_t value) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    if (!kWelcomeEnables.contains(low8(enable))) {
        return kArgumentOutOfRange;
    }
    const LightCommand command = welcomeSetupCommand(low8(enable), low8(value));
    return library.transport().SendCommand(command) == kTransferDone ? kDone : kSingleSendFailed;
}

} // namespace kblight
