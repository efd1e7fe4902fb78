// KELVDLL_SET_LED_Type, KELVDLL_GET_LED_Type and KELVDLL_GET_Firmware_Version.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"

#include <iterator>

namespace kblight {

namespace {

// Reply bytes of CMD_QUERY_FIRMWARE that carry the version.
constexpr std::size_t kVersionBytes[] = {1, 2, 4};

} // namespace

int SET_LED_Type(Library& library, std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                 std::uint32_t brightness, std::uint32_t colour, std::uint32_t direction,
                 std::uint32_t flag) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    const ModeSetting setting{low8(target),     low8(mode),   low8(speed),
                              low8(brightness), low8(colour), low8(direction)};
    if (!kModeTargets.contains(setting.target)) {
        return kTargetOutOfRange;
    }
    if (!kHardwareModes.contains(setting.mode)) {
        return kModeOutOfRange;
    }
    if (!kModeSpeeds.contains(setting.speed)) {
        return kSpeedOutOfRange;
    }
    if (!kBrightnessLevels.contains(setting.brightness)) {
        return kBrightnessOutOfRange;
    }
    if (!kColourSelectors.contains(setting.colour)) {
        return kColourOutOfRange;
    }
    if (!kDirections.contains(setting.direction)) {
        return kDirectionOutOfRange;
    }
    return exportResult(library.transport().SendCommand(setModeCommand(setting, low8(flag))),
                        kSendFailed);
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
    if (library.transport().QueryCommand(modeQueryCommand(), reply) != TransportResult::Done) {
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
    if (library.transport().QueryCommand(firmwareQueryCommand(), reply) != TransportResult::Done) {
        return kSendFailed;
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        *outputs[i] = reply[kVersionBytes[i]];
    }
    return kDone;
}

} // namespace kblight
