// KELVDLL_Set_Row_LED on a library instance: starts (run not 0) or stops (run 0) a
// software effect streamed by the effect thread.
#pragma once

#include "kblight/core/Library.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/ZoneColour.h"

#include <cstdint>

namespace kblight {

constexpr std::uint8_t kFrameLastRow = 5;

// 240, 12 (speed above 11), 15 (variant above 4) or -1 (no controller). colours points to
// seven records or is null.
int Set_Row_LED(Library& library, std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                const ZoneColour* colours, std::uint32_t variant);

} // namespace kblight
