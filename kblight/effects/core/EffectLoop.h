// The frame loop every effect shares: stream rows 0 to LastRow, take a paced step (before
// streaming for SweepEffect, after it for the others), until the run flag is clear at the
// end of a frame or a transfer fails.
#pragma once

#include "kblight/core/EffectHost.h"
#include "kblight/core/KeyFrame.h"
#include "kblight/effects/core/FramePacer.h"

#include <algorithm>

namespace kblight {

enum class EffectEnd { Stopped, TransferFailed };

template <class Effect> bool streamFrame(const Effect& effect, EffectHost& host) {
    // LastRow is 0 or 5; the frame has no row beyond 5 whatever it holds.
    const int lastRow = std::min<int>(host.lastRow(), kFrameRows - 1);
    for (int r = 0; r <= lastRow; ++r) {
        if (!host.sendRow(static_cast<std::uint8_t>(r), effect.row(r))) {
            return false;
        }
    }
    return true;
}

template <class Effect> void paceStep(Effect& effect, FramePacer& pacer, EffectHost& host) {
    if (pacer.tick(host.speed())) {
        effect.step(host.colours());
    }
}

template <class Effect> EffectEnd runEffectLoop(Effect& effect, EffectHost& host) {
    FramePacer pacer(host.speed());
    for (;;) {
        if constexpr (Effect::kStepsBeforeStreaming) {
            paceStep(effect, pacer, host);
        }
        if (!streamFrame(effect, host)) {
            return EffectEnd::TransferFailed;
        }
        if constexpr (!Effect::kStepsBeforeStreaming) {
            paceStep(effect, pacer, host);
        }
        if (!host.running()) {
            return EffectEnd::Stopped;
        }
    }
}

} // namespace kblight
