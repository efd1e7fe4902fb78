#include "kelvkb/core/SdkModes.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"

#include <algorithm>

namespace kelvkb::sdk {

namespace {

using kblight::kBrightnessLevels;
using kblight::kDirections;
using kblight::kModeSpeeds;

// The seven current zones carry a mode's own colours.
constexpr std::uint32_t kModeColours =
    kblight::kCurrentZones.highest - kblight::kCurrentZones.lowest + 1;
constexpr std::uint8_t kOwnColours = 1;
constexpr std::uint8_t kKeyboardColours = 8;
constexpr RgbColour kWhite{0xFF, 0xFF, 0xFF};
constexpr std::uint32_t kHalfBrightness = kBrightnessLevels.highest / 2;
constexpr std::uint32_t kMiddleSpeed = 5;

std::string hardwareModeName(std::uint8_t mode) {
    const std::string number = std::to_string(mode);
    if (kblight::isReactiveMode(mode)) {
        return "Reactive keys (mode " + number + ")";
    }
    if (mode == kblight::kStreamedMode) {
        return "Streamed image (mode " + number + ")";
    }
    return "Mode " + number;
}

std::vector<ModeDescription> buildModes() {
    std::vector<ModeDescription> modes;
    ModeDescription direct;
    direct.name = "Direct";
    direct.value = kDirectValue;
    direct.flags = kHasPerLedColour | kHasBrightness;
    direct.brightnessMin = kBrightnessLevels.lowest;
    direct.brightnessMax = kBrightnessLevels.highest;
    direct.defaults.brightness = kBrightnessLevels.highest;
    direct.defaults.colourMode = kColourModePerLed;
    modes.push_back(direct);
    for (int m = kblight::kHardwareModes.lowest; m <= kblight::kHardwareModes.highest; ++m) {
        ModeDescription mode;
        mode.name = hardwareModeName(static_cast<std::uint8_t>(m));
        mode.value = static_cast<std::uint32_t>(m);
        mode.flags = kHasSpeed | kHasBrightness | kHasDirectionLeftRight | kHasDirectionUpDown |
                     kHasDirectionHorizontalVertical | kHasModeSpecificColour | kHasRandomColour;
        mode.speedMin = kModeSpeeds.lowest;
        mode.speedMax = kModeSpeeds.highest;
        mode.brightnessMin = kBrightnessLevels.lowest;
        mode.brightnessMax = kBrightnessLevels.highest;
        mode.coloursMin = 1;
        mode.coloursMax = kModeColours;
        mode.defaults.speed = kMiddleSpeed;
        mode.defaults.brightness = kHalfBrightness;
        mode.defaults.direction = kblight::isReactiveMode(static_cast<std::uint8_t>(m)) ? 1 : 0;
        mode.defaults.colourMode = kColourModeRandom;
        modes.push_back(mode);
    }
    return modes;
}

std::uint32_t within(std::uint32_t value, std::uint32_t lowest, std::uint32_t highest) {
    return std::clamp(value, lowest, highest);
}

bool offers(const ModeDescription& mode, std::uint32_t colourMode) {
    switch (colourMode) {
    case kColourModePerLed:
        return (mode.flags & kHasPerLedColour) != 0;
    case kColourModeSpecific:
        return (mode.flags & kHasModeSpecificColour) != 0;
    case kColourModeRandom:
        return (mode.flags & kHasRandomColour) != 0;
    default:
        return false;
    }
}

} // namespace

const std::vector<ModeDescription>& modeList() {
    static const std::vector<ModeDescription> modes = buildModes();
    return modes;
}

ModeSettings limitedSettings(const ModeDescription& mode, ModeSettings settings) {
    settings.speed = (mode.flags & kHasSpeed) != 0
                         ? within(settings.speed, mode.speedMin, mode.speedMax)
                         : mode.defaults.speed;
    settings.brightness = (mode.flags & kHasBrightness) != 0
                              ? within(settings.brightness, mode.brightnessMin, mode.brightnessMax)
                              : mode.defaults.brightness;
    const bool directed = (mode.flags & (kHasDirectionLeftRight | kHasDirectionUpDown |
                                         kHasDirectionHorizontalVertical)) != 0;
    settings.direction = directed
                             ? within(settings.direction, kDirections.lowest, kDirections.highest)
                             : mode.defaults.direction;
    if (!offers(mode, settings.colourMode)) {
        settings.colourMode = mode.defaults.colourMode;
    }
    if (settings.colourMode == kColourModeSpecific) {
        settings.colours.resize(within(static_cast<std::uint32_t>(settings.colours.size()),
                                       mode.coloursMin, mode.coloursMax),
                                kWhite);
    } else {
        settings.colours.clear();
    }
    return settings;
}

std::uint8_t colourSelector(const ModeSettings& settings) {
    return settings.colourMode == kColourModeSpecific ? kOwnColours : kKeyboardColours;
}

std::size_t longestModeName() {
    std::size_t longest = 0;
    for (const ModeDescription& mode : modeList()) {
        longest = std::max(longest, mode.name.size());
    }
    return longest;
}

} // namespace kelvkb::sdk
