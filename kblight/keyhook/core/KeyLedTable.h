// The keyboard's 126 LED positions in the device's LED index order (six per column,
// columns from the left, each column from its bottom LED up), with the key that lights
// each. Code 0x00 marks a position without a key; a key spanning several positions is
// listed at each of them.
#pragma once

#include <array>
#include <cstdint>

namespace kblight {

constexpr std::size_t kLedPositionCount = 126;

struct KeyLedPosition {
    std::uint8_t code;
    const char* name;
};

// Element i is LED index i + 1.
extern const std::array<KeyLedPosition, kLedPositionCount> KeyLedTable;

} // namespace kblight
