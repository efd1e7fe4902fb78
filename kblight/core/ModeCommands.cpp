// KELVDLL_SET_LED_Type, KELVDLL_GET_LED_Type and KELVDLL_GET_Firmware_Version.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"

#include <iterator>

namespace kblight {

namespace {

constexpr std::uint8_t kHighestTarget = 3;
constexpr std::uint8_t kHighestMode = 52;
constexpr std::uint8_t kHighestSpeed = 11;
constexpr std::uint8_t kHighestBrightness = 50;
constexpr std::uint8_t kHighestColour = 8;
constexpr std::uint8_t kHighestDirection = 4;

// Reply bytes of CMD_QUERY_FIRMWARE that carry the version.
constexpr std::size_t kVersionBytes[] = {1, 2, 4};

bool within(std::uint8_t value, std::uint8_t lowest, std::uint8_t highest) {
    return value >= lowest && value <= highest;
}

} // namespace

int SET_LED_Type(Library& library, std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                 std::uint32_t brightness, std::uint32_t colour, std::uint32_t direction,
                 std::uint32_t flag) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    const ModeSetting setting{low8(target),     low8(mode),   low8(speed),
                              low8(brightness), low8(colour), low8(direction)};
    if (!within(setting.target, 1, kHighestTarget)) {
        return kTargetOutOfRange;
    }
    if (!within(setting.mode, 1, kHighestMode)) {
        return kModeOutOfRange;
    }
    if (setting.speed > kHighestSpeed) {
        return kSpeedOutOfRange;
    }
    if (setting.brightness > kHighestBrightness) {
        return kBrightnessOutOfRange;
    }
    if (!within(setting.colour, 1, kHighestColour)) {
        return kColourOutOfRange;
    }
    if (setting.direction > kHighestDirection) {
        return kDirectionOutOfRange;
    }
    return library.transport().SendCommand(setModeCommand(setting, low8(flag))) == kTransferDone
               ? kDone
               : kSendFailed;
}

int GET_LED_Type(Library& library, std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                 std::uint8_t* brightness, std::uint8_t* colour, std::uint8_t* direction) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    std::uint8_t* const outputs[] = {target, mode, speed, brightness, colour, direction};
    for (const std::uint8_t* output : outputs) {
        if (output == nullptr) {
            return kSendFailed;
        }
    }
    CommandReply reply{};
    if (library.transport().QueryCommand(modeQueryCommand(), reply) != kTransferDone) {
        return kSendFailed;
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        *outputs[i] = reply[i + 1];
    }
    return kDone;
}

int GET_Firmware_Version(Library& library, std::uint8_t* first, std::uint8_t* second,
                         std::uint8_t* third) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    std::uint8_t* const outputs[] = {first, second, third};
    for (const std::uint8_t* output : outputs) {
        if (output == nullptr) {
            return kSendFailed;
        }
    }
    CommandReply reply{};
    if (library.transport().QueryCommand(firmwareQueryCommand(), reply) != kTransferDone) {
        return kSendFailed;
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        *outputs[i] = reply[kVersionBytes[i]];
    }
    return kDone;
}

} // namespace kblight
