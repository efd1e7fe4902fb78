// The effect thread's body: one dispatch on EffectMode. The routines are the software
// effects; a mode whose routine is none runs nothing.
#pragma once

#include "kblight/core/EffectFrameBuffers.h"
#include "kblight/core/EffectHost.h"

#include <array>
#include <cstdint>

namespace kblight {

constexpr std::uint8_t kFirstEffectMode = 0x20;
constexpr std::uint8_t kLastEffectMode = 0x27;
constexpr int kEffectThreadDone = 240;
constexpr int kEffectThreadInvalidMode = -1;

// Runs one effect's frame loop until the run flag is clear or a transfer fails.
using EffectRoutine = void (*)(EffectHost& host, EffectFrameBuffers& frames);

// Routine of each mode 0x20 to 0x27, by mode - 0x20.
struct EffectTable {
    std::array<EffectRoutine, kLastEffectMode - kFirstEffectMode + 1> routines{};

    void set(std::uint8_t mode, EffectRoutine routine) {
        routines[mode - kFirstEffectMode] = routine;
    }
};

// 240 for the modes 0x20 to 0x27 (after their routine, if any), -1 for any other mode.
int EffectProc(std::uint8_t mode, const EffectTable& table, EffectHost& host,
               EffectFrameBuffers& frames);

} // namespace kblight
