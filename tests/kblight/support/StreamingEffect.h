// A stand-in effect for the thread tests: streams rows 0 to LastRow of a fixed image,
// frame after frame, until the run flag is clear at the end of a frame or a row fails.
#pragma once

#include "kblight/core/EffectProc.h"

#include <array>
#include <cstdint>

namespace kblight::test {

constexpr std::uint8_t kStreamingMode = 0x20;

inline void streamFrames(EffectHost& host, EffectFrameBuffers&) {
    std::array<std::uint8_t, 63> row{};
    row.fill(0x5A);
    for (;;) {
        for (int r = 0; r <= host.lastRow(); ++r) {
            if (!host.sendRow(static_cast<std::uint8_t>(r), row.data())) {
                return;
            }
        }
        if (!host.running()) {
            return;
        }
    }
}

inline EffectTable streamingEffects() {
    EffectTable table;
    table.set(kStreamingMode, streamFrames);
    return table;
}

} // namespace kblight::test
