// The five software effects as the effect thread runs them: each builds its state from
// the library's buffers and colours and loops until stopped or a transfer fails.
// RotateEffect starts from BuiltInPicture and uses no library buffer.
#pragma once

#include "kblight/core/EffectFrameBuffers.h"
#include "kblight/core/EffectHost.h"
#include "kblight/effects/core/EffectLoop.h"

namespace kblight {

EffectEnd runSweepEffect(EffectHost& host, EffectFrameBuffers& frames);
EffectEnd runBarsEffect(EffectHost& host, EffectFrameBuffers& frames);
EffectEnd runRingsEffect(EffectHost& host, EffectFrameBuffers& frames);
EffectEnd runRotateEffect(EffectHost& host, EffectFrameBuffers& frames);
EffectEnd runCycleEffect(EffectHost& host, EffectFrameBuffers& frames);

} // namespace kblight
