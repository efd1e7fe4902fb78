// The 512-byte user picture: 128 slots of 4 bytes, the slot of LED index n (1 to 128) at
// byte 4 * (n - 1), holding 0x00 and then the three colour components.
#pragma once

#include "kblight/core/LightingRanges.h"
#include "kblight/core/ReportFraming.h"
#include "kblight/include/KELVKB_DLL.h"

#include <array>
#include <cstdint>

namespace kblight {

using UserPicture = std::array<std::uint8_t, kPictureBytes>;

// Items with LED index 0 and those beyond the picture (above 128) are left out; a later
// item for the same LED overwrites an earlier one.
UserPicture buildUserPicture(const PictureItem* items, std::uint8_t count);

} // namespace kblight
