// Key codes as the hook looks them up. The numeric pad with Num Lock off reports
// navigation codes without the extended-key flag; those become the pad's own digits,
// and the pad's Enter (extended) gets the library's code 0xFD.
#pragma once

#include <cstdint>

namespace kblight {

constexpr std::uint32_t kNumPadEnterCode = 0xFD;

std::uint32_t translateKeyCode(std::uint32_t code, bool extended);

} // namespace kblight
