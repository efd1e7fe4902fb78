// What the emulated lighting controller holds: the mode of each target, the zone colours,
// the stored pictures, the key lights, the last row images and the welcome setup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kblight {

struct EmulatedMode {
    std::uint8_t mode = 0;
    std::uint8_t speed = 0;
    std::uint8_t brightness = 0;
    std::uint8_t colour = 0;
    std::uint8_t direction = 0;
    std::uint8_t flag = 0;
};

constexpr std::size_t kEmulatedTargets = 4;
constexpr std::size_t kEmulatedZones = 16;
constexpr std::size_t kEmulatedSlots = 5;
constexpr std::size_t kEmulatedLeds = 127; // LED indices 0 to 126
constexpr std::size_t kEmulatedRows = 6;

using EmulatedColour = std::array<std::uint8_t, 3>;
using EmulatedPicture = std::array<std::uint8_t, 512>;
using EmulatedRow = std::array<std::uint8_t, 63>;

struct EmulatedDeviceState {
    // By target: 1 switch-off, 2 current lighting, 3 welcome lighting.
    std::array<EmulatedMode, kEmulatedTargets> modes{};
    std::array<EmulatedColour, kEmulatedZones> zones{};
    std::array<std::uint8_t, kEmulatedZones> zoneFlags{};
    std::array<EmulatedPicture, kEmulatedSlots> pictures{};
    std::array<std::uint8_t, kEmulatedSlots> pictureTargets{};
    std::array<std::uint8_t, kEmulatedSlots> pictureFlags{};
    std::array<std::uint8_t, kEmulatedLeds> keyLights{};
    std::array<EmulatedRow, kEmulatedRows> rows{};
    std::size_t rowsReceived = 0;
    std::uint8_t welcomeEnable = 0;
    std::uint8_t welcomeValue = 0;
    // The three version bytes, answered in reply bytes 1, 2 and 4.
    std::array<std::uint8_t, 3> firmware{};
    std::size_t recoveries = 0;
};

// A keyboard as it comes from the factory: a static white current lighting at half
// brightness, white zones, firmware 1.2 on the long backlight scale.
EmulatedDeviceState factoryDeviceState();

} // namespace kblight
