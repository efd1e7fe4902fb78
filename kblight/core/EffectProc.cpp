#include "kblight/core/EffectProc.h"

namespace kblight {

int EffectProc(std::uint8_t mode, const EffectTable& table, EffectHost& host,
               EffectFrameBuffers& frames) {
    if (mode < kFirstEffectMode || mode > kLastEffectMode) {
        return kEffectThreadInvalidMode;
    }
    if (const EffectRoutine routine = table.routines[mode - kFirstEffectMode]) {
        routine(host, frames);
    }
    return kEffectThreadDone;
}

} // namespace kblight
