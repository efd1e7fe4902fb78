#include "kblight/effects/core/SoftwareEffects.h"

#include "kblight/effects/core/EffectRoutines.h"

namespace kblight {

EffectTable softwareEffectTable() {
    EffectTable table;
    table.set(0x20,
              [](EffectHost& host, EffectFrameBuffers& frames) { runSweepEffect(host, frames); });
    table.set(0x22,
              [](EffectHost& host, EffectFrameBuffers& frames) { runBarsEffect(host, frames); });
    table.set(0x23,
              [](EffectHost& host, EffectFrameBuffers& frames) { runRingsEffect(host, frames); });
    table.set(0x25,
              [](EffectHost& host, EffectFrameBuffers& frames) { runRotateEffect(host, frames); });
    table.set(0x26,
              [](EffectHost& host, EffectFrameBuffers& frames) { runCycleEffect(host, frames); });
    return table;
}

} // namespace kblight
