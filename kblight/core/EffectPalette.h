// The seven colours a software effect paints with (colour 0 to colour 6).
#pragma once

#include <array>
#include <cstdint>

namespace kblight {

// Enable flag, then three components passed through in the caller's order.
struct ZoneColour {
    std::uint8_t enable;
    std::uint8_t first;
    std::uint8_t second;
    std::uint8_t third;
};

constexpr std::size_t kEffectColourCount = 7;
using EffectPalette = std::array<ZoneColour, kEffectColourCount>;

constexpr ZoneColour kBlack{0, 0, 0, 0};

} // namespace kblight
