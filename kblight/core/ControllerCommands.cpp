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
    return exportResult(library.transport().SendCommand(recoveryCommand()), kSendFailed);
}

int Welcome_LED_setup(Library& library, std::uint32_t enable, std::uint32_t value) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    if (!kWelcomeEnables.contains(low8(enable))) {
        return kArgumentOutOfRange;
    }
    const LightCommand command = welcomeSetupCommand(low8(enable), low8(value));
    return exportResult(library.transport().SendCommand(command), kSingleSendFailed);
}

} // namespace kblight
