#include "kblight/keyhook/core/KeyTranslation.h"

namespace kblight {

namespace {

struct PadKey {
    std::uint32_t reported;
    std::uint32_t padCode;
};

// Navigation codes that, without the extended flag, come from the numeric pad.
constexpr PadKey kPadNavigation[] = {
    {0x24, 0x67}, // Home -> NumPad 7
    {0x26, 0x68}, // Up -> NumPad 8
    {0x21, 0x69}, // Page Up -> NumPad 9
    {0x25, 0x64}, // Left -> NumPad 4
    {0x27, 0x66}, // Right -> NumPad 6
    {0x23, 0x61}, // End -> NumPad 1
    {0x28, 0x62}, // Down -> NumPad 2
    {0x22, 0x63}, // Page Down -> NumPad 3
    {0x2D, 0x60}, // Insert -> NumPad 0
    {0x2E, 0x6E}, // Delete -> NumPad .
};

constexpr std::uint32_t kEnter = 0x0D;
constexpr std::uint32_t kClear = 0x0C;
constexpr std::uint32_t kNumPad5 = 0x65;

} // namespace

std::uint32_t translateKeyCode(std::uint32_t code, bool extended) {
    if (code == kClear) {
        return kNumPad5;
    }
    if (extended) {
        return code == kEnter ? kNumPadEnterCode : code;
    }
    for (const PadKey& key : kPadNavigation) {
        if (key.reported == code) {
            return key.padCode;
        }
    }
    return code;
}

} // namespace kblight
