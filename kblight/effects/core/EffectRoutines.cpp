#include "kblight/effects/core/EffectRoutines.h"

#include "kblight/effects/core/BarsEffect.h"
#include "kblight/effects/core/CycleEffect.h"
#include "kblight/effects/core/RingsEffect.h"
#include "kblight/effects/core/RotateEffect.h"
#include "kblight/effects/core/SweepEffect.h"

namespace kblight {

EffectEnd runSweepEffect(EffectHost& host, EffectFrameBuffers& frames) {
    SweepEffect effect(frames.sweepFrame, host.colours(), host.variant());
    const EffectEnd end = runEffectLoop(effect, host);
    // A sweep that was stopped gives its colours up; one that failed keeps them.
    if (end == EffectEnd::Stopped) {
        host.releaseColours();
    }
    return end;
}

EffectEnd runBarsEffect(EffectHost& host, EffectFrameBuffers& frames) {
    BarsEffect effect(frames.barRow);
    return runEffectLoop(effect, host);
}

EffectEnd runRingsEffect(EffectHost& host, EffectFrameBuffers& frames) {
    RingsEffect effect(frames.ringFrame, host.colours());
    return runEffectLoop(effect, host);
}

EffectEnd runRotateEffect(EffectHost& host, EffectFrameBuffers&) {
    RotateEffect effect;
    return runEffectLoop(effect, host);
}

EffectEnd runCycleEffect(EffectHost& host, EffectFrameBuffers& frames) {
    CycleEffect effect(frames.sweepFrame);
    return runEffectLoop(effect, host);
}

} // namespace kblight
