// The controller's command table: one builder per command, so every caller puts the
// same bytes on the wire. Builders take the low 8 bits of their arguments as they are;
// range checks belong to the exports.
#pragma once

#include "kblight/core/LightCommand.h"

#include <cstddef>
#include <cstdint>

namespace kblight {

constexpr std::uint8_t CMD_SET_MODE = 0x08;
constexpr std::uint8_t CMD_QUERY_STATUS = 0x88;
constexpr std::uint8_t CMD_QUERY_FIRMWARE = 0x80;
constexpr std::uint8_t CMD_SET_ZONE_COLOUR = 0x14;
constexpr std::uint8_t CMD_GET_ZONE_COLOUR = 0x94;
constexpr std::uint8_t CMD_SET_PICTURE = 0x12;
constexpr std::uint8_t CMD_GET_PICTURE = 0x92;
constexpr std::uint8_t CMD_RECOVERY = 0x13;
constexpr std::uint8_t CMD_ROW_DATA = 0x16;
constexpr std::uint8_t CMD_KEY_LIGHT = 0x19;
constexpr std::uint8_t CMD_WELCOME_SETUP = 0x1A;

// Targets of CMD_SET_MODE.
constexpr std::uint8_t kTargetSwitchOff = 1;
constexpr std::uint8_t kTargetCurrent = 2;
constexpr std::uint8_t kTargetWelcome = 3;

// The mode the library sets before it streams or uploads images and with the welcome colours.
constexpr std::uint8_t kStreamedMode = 0x33;

// A picture command's fixed third byte and the picture geometry it announces.
constexpr std::uint8_t kPictureBlockCount = 0x08;

struct ModeSetting {
    std::uint8_t target;
    std::uint8_t mode;
    std::uint8_t speed;
    std::uint8_t brightness;
    std::uint8_t colour;
    std::uint8_t direction;
};

// CMD_SET_MODE with a data value (the flag) in byte 7.
LightCommand setModeCommand(const ModeSetting& setting, std::uint8_t flag);
// CMD_SET_MODE with a check byte in byte 7 (the brightness change).
LightCommand setModeCheckedCommand(const ModeSetting& setting);
// The query form of CMD_SET_MODE: all arguments 0, check byte 0xF7.
LightCommand modeQueryCommand();
LightCommand statusQueryCommand();
LightCommand firmwareQueryCommand();
// CMD_SET_ZONE_COLOUR with the flag as data in byte 7.
LightCommand zoneColourCommand(std::uint8_t zone, std::uint8_t first, std::uint8_t second,
                               std::uint8_t third, std::uint8_t flag);
LightCommand zoneColourQueryCommand(std::uint8_t zone);
LightCommand setPictureCommand(std::uint8_t target, std::uint8_t slot, std::uint8_t flag);
LightCommand getPictureCommand(std::uint8_t slot);
LightCommand recoveryCommand();
// Announces the row of the next row image, in byte kRowDataRowByte.
LightCommand rowDataCommand(std::uint8_t row);
constexpr std::size_t kRowDataRowByte = 2;
LightCommand keyLightCommand(std::uint8_t ledIndex, std::uint8_t state);
LightCommand welcomeSetupCommand(std::uint8_t enable, std::uint8_t value);

} // namespace kblight
