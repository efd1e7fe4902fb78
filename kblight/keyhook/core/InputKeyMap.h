// Key codes of Linux input events (KEY_*) as the hook's low-level events would carry them:
// the virtual-key code and the extended-key flag, so the hook's translation and table
// light the same positions for the same keys. The numeric pad follows Num Lock as the
// system's keyboard layer does: on, its own digit codes; off, the navigation codes without
// the extended flag, which the translation turns back into the pad's digits.
#pragma once

#include <cstdint>
#include <optional>

namespace kblight {

struct MappedKey {
    std::uint32_t code;
    bool extended;
};

// None for a key that no LED position carries.
std::optional<MappedKey> mapInputKey(std::uint16_t inputCode, bool numLock);

} // namespace kblight
