#include "kblight/effects/core/SetRowLed.h"

#include "kblight/core/CommandResults.h"
#include "kblight/core/LightingCommands.h"

#include <algorithm>

namespace kblight {

namespace {
EffectPalette paletteOf(const ZoneColour* colours) {
    EffectPalette palette;
    std::copy_n(colours, palette.size(), palette.begin());
    return palette;
}
} // namespace

int Set_Row_LED(Library& library, std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                const ZoneColour* colours, std::uint32_t variant) {
    LibraryState& state = library.state();
    // Stored before any check: a refused call with run 0 still ends a running effect after
    // its frame.
    state.EffectMode.store(low8(mode));
    state.LastRow.store(kFrameLastRow);
    state.EffectRunning.store(low8(run));

    if (!kEffectSpeeds.contains(low8(speed))) {
        return kSpeedOutOfRange;
    }
    state.EffectSpeed.store(low8(speed));
    // Copied in place, so a running effect reads the new colours at its next step.
    if (colours != nullptr) {
        state.EffectColours.assign(paletteOf(colours));
    }
    if (!kEffectVariants.contains(low8(variant))) {
        return kDirectionOutOfRange;
    }
    state.EffectVariant.store(low8(variant));

    if (!library.deviceReady()) {
        return kNotReady;
    }
    library.StopEffectThread();
    // A sweep that was just stopped released the colours; those given here are for the
    // effect that starts now.
    if (colours != nullptr && low8(run) != 0) {
        state.EffectColours.assign(paletteOf(colours));
    }
    state.EffectRunning.store(low8(run));
    if (low8(run) != 0) {
        library.StartEffectThread();
    } else {
        state.EffectColours.release();
    }
    return kDone;
}

} // namespace kblight
