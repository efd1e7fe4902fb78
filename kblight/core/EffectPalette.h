// The seven colours a software effect paints with (colour 0 to colour 6).
#pragma once

#include "kblight/core/ZoneColour.h"

#include <array>
#include <cstddef>

namespace kblight {

constexpr std::size_t kEffectColourCount = 7;
using EffectPalette = std::array<ZoneColour, kEffectColourCount>;

} // namespace kblight
