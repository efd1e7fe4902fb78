// The effect routines by mode, as the effect thread dispatches on EffectMode: 0x20 sweep,
// 0x22 bars, 0x23 rings, 0x25 rotate, 0x26 cycle; 0x21, 0x24 and 0x27 run nothing.
#pragma once

#include "kblight/core/EffectProc.h"

namespace kblight {

EffectTable softwareEffectTable();

} // namespace kblight
