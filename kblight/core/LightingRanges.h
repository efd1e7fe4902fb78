// The values the library accepts, each written once: the exports check or limit their
// arguments against these, and clients (kelvkb's parser and help) take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kblight {

// Lowest to highest, both included.
struct ValueRange {
    std::uint8_t lowest;
    std::uint8_t highest;

    constexpr bool contains(std::uint8_t value) const {
        return value >= lowest && value <= highest;
    }
};

// KELVDLL_SET_LED_Type; the hardware modes of a request are limited to the same speeds,
// brightness levels and directions.
constexpr ValueRange kModeTargets{1, 3};
constexpr ValueRange kHardwareModes{1, 52};
constexpr ValueRange kModeSpeeds{0, 11};
constexpr ValueRange kBrightnessLevels{0, 50};
constexpr ValueRange kColourSelectors{1, 8};
constexpr ValueRange kDirections{0, 4};

// The hardware modes that light the keys under the fingers, with any direction but 0 (which
// leaves them dark).
constexpr std::array<std::uint8_t, 4> kReactiveModes{4, 6, 14, 17};
constexpr ValueRange kReactiveDirections{1, kDirections.highest};
constexpr bool isReactiveMode(std::uint8_t mode) {
    for (const std::uint8_t reactive : kReactiveModes) {
        if (mode == reactive) {
            return true;
        }
    }
    return false;
}

// Zones: 1 to 7 the current lighting, 9 to 15 the welcome lighting. KELVDLL_Set_Color
// takes any zone up to 15, KELVDLL_Get_Color reads zones 0 to 6.
constexpr ValueRange kCurrentZones{1, 7};
constexpr ValueRange kWelcomeZones{9, 15};
constexpr ValueRange kSetColourZones{0, kWelcomeZones.highest};
constexpr ValueRange kGetColourZones{0, 6};
constexpr std::size_t kWelcomeZoneCount = kWelcomeZones.highest - kWelcomeZones.lowest + 1;

// KELVDLL_Set_key_Color's LED indices.
constexpr ValueRange kKeyLeds{0, 126};

// KELVDLL_Welcome_LED_setup's enable argument.
constexpr ValueRange kWelcomeEnables{0, 1};

// User pictures; items with another LED index are ignored.
constexpr ValueRange kPictureTargets{0, 4};
constexpr ValueRange kPictureSlots{0, 4};
constexpr ValueRange kPictureFlags{0, 1};
constexpr ValueRange kPictureLeds{1, 128};

// KELVDLL_Set_Row_LED; the highest speed holds the image.
constexpr ValueRange kEffectSpeeds{0, 11};
constexpr ValueRange kEffectVariants{0, 4};

} // namespace kblight
