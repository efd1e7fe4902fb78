// Fourteen rings of frame positions, from the corners (ring 1) to the centre (ring 14).
#pragma once

#include <array>
#include <cstdint>

namespace kblight {

constexpr int kRingCount = 14;
constexpr std::size_t kLargestRing = 20;

struct PositionRing {
    std::uint8_t count;
    std::array<std::uint8_t, kLargestRing> positions;
};

// Indexed by ring number minus one. A position may belong to two rings.
extern const std::array<PositionRing, kRingCount> RingTable;

} // namespace kblight
