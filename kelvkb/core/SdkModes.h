// The controller's modes as the protocol lists them: "Direct" first (per-LED colours,
// streamed frame by frame), then the keyboard's own modes 1 to 52, each with its mode
// number as its value and the ranges the library takes for it.
#pragma once

#include "kelvkb/core/SdkWire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb::sdk {

// Mode flags.
constexpr std::uint32_t kHasSpeed = 1u << 0;
constexpr std::uint32_t kHasDirectionLeftRight = 1u << 1;
constexpr std::uint32_t kHasDirectionUpDown = 1u << 2;
constexpr std::uint32_t kHasDirectionHorizontalVertical = 1u << 3;
constexpr std::uint32_t kHasBrightness = 1u << 4;
constexpr std::uint32_t kHasPerLedColour = 1u << 5;
constexpr std::uint32_t kHasModeSpecificColour = 1u << 6;
constexpr std::uint32_t kHasRandomColour = 1u << 7;

// A mode's colour mode.
constexpr std::uint32_t kColourModeNone = 0;
constexpr std::uint32_t kColourModePerLed = 1;
constexpr std::uint32_t kColourModeSpecific = 2;
constexpr std::uint32_t kColourModeRandom = 3;

constexpr std::size_t kDirectMode = 0;
constexpr std::uint32_t kDirectValue = 0;

// What a client may change of a mode.
struct ModeSettings {
    std::uint32_t speed = 0;
    std::uint32_t brightness = 0;
    std::uint32_t direction = 0;
    std::uint32_t colourMode = kColourModeNone;
    std::vector<RgbColour> colours;
};

struct ModeDescription {
    std::string name;
    std::uint32_t value = 0;
    std::uint32_t flags = 0;
    std::uint32_t speedMin = 0;
    std::uint32_t speedMax = 0;
    std::uint32_t brightnessMin = 0;
    std::uint32_t brightnessMax = 0;
    std::uint32_t coloursMin = 0;
    std::uint32_t coloursMax = 0;
    ModeSettings defaults;
};

const std::vector<ModeDescription>& modeList();

// settings brought into the ranges of mode: values out of range are limited, a colour
// mode the mode lacks becomes its default, colours beyond its most are dropped.
ModeSettings limitedSettings(const ModeDescription& mode, ModeSettings settings);

// The keyboard's colour selector for a hardware mode's colour mode: 1 for its own
// colours (zones 1 to 7), 8 for the keyboard's.
std::uint8_t colourSelector(const ModeSettings& settings);

// The longest mode name, for the size of the largest legal packet.
std::size_t longestModeName();

} // namespace kelvkb::sdk
