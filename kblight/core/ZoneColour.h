// The library's one colour: the public record itself (an enable flag and three components
// that go to the keyboard in this order), so colours pass the exports as they are.
// Clients speak of the components as red, green and blue, in that order (kelvkb's RRGGBB,
// the pictures kbframes draws); that mapping is written here and nowhere else.
#pragma once

#include "kblight/include/KELVKB_DLL.h"

#include <cstdint>

namespace kblight {

using ZoneColour = ::ZoneColour;

constexpr ZoneColour kBlack{0, 0, 0, 0};

// An enabled colour.
constexpr ZoneColour rgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {1, red, green, blue};
}
constexpr std::uint8_t redOf(const ZoneColour& colour) {
    return colour.first;
}
constexpr std::uint8_t greenOf(const ZoneColour& colour) {
    return colour.second;
}
constexpr std::uint8_t blueOf(const ZoneColour& colour) {
    return colour.third;
}

} // namespace kblight

// The public record is a C struct; C++ code compares it field by field.
constexpr bool operator==(const ZoneColour& a, const ZoneColour& b) {
    return a.enable == b.enable && a.first == b.first && a.second == b.second && a.third == b.third;
}
constexpr bool operator!=(const ZoneColour& a, const ZoneColour& b) {
    return !(a == b);
}
