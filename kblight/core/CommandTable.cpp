#include "kblight/core/CommandTable.h"

namespace kblight {

namespace {
constexpr std::uint8_t kRecoveryArgument = 0xFF;
constexpr std::uint8_t kKeyLightGroup = 0x04;
constexpr std::uint8_t kKeyLightKind = 0x02;
constexpr std::uint8_t kWelcomeSetupGroup = 0x05;

LightCommand checked(std::uint8_t code, std::uint8_t b1 = 0, std::uint8_t b2 = 0,
                     std::uint8_t b3 = 0, std::uint8_t b4 = 0) {
    return withCheckByte({code, b1, b2, b3, b4, 0, 0, 0});
}

LightCommand modeBytes(const ModeSetting& s, std::uint8_t byte7) {
    return {CMD_SET_MODE, s.target, s.mode, s.speed, s.brightness, s.colour, s.direction, byte7};
}
} // namespace

LightCommand setModeCommand(const ModeSetting& setting, std::uint8_t flag) {
    return modeBytes(setting, flag);
}

LightCommand setModeCheckedCommand(const ModeSetting& setting) {
    return withCheckByte(modeBytes(setting, 0));
}

LightCommand modeQueryCommand() {
    return checked(CMD_SET_MODE);
}

LightCommand statusQueryCommand() {
    return checked(CMD_QUERY_STATUS);
}

LightCommand firmwareQueryCommand() {
    return checked(CMD_QUERY_FIRMWARE);
}

LightCommand zoneColourCommand(std::uint8_t zone, std::uint8_t first, std::uint8_t second,
                               std::uint8_t third, std::uint8_t flag) {
    return {CMD_SET_ZONE_COLOUR, 0, zone, first, second, third, 0, flag};
}

LightCommand zoneColourQueryCommand(std::uint8_t zone) {
    return checked(CMD_GET_ZONE_COLOUR, 0, zone);
}

LightCommand setPictureCommand(std::uint8_t target, std::uint8_t slot, std::uint8_t flag) {
    return checked(CMD_SET_PICTURE, target, slot, kPictureBlockCount, flag);
}

LightCommand getPictureCommand(std::uint8_t slot) {
    return checked(CMD_GET_PICTURE, 0, slot);
}

LightCommand recoveryCommand() {
    return checked(CMD_RECOVERY, kRecoveryArgument);
}

LightCommand rowDataCommand(std::uint8_t row) {
    LightCommand command{CMD_ROW_DATA};
    command[kRowDataRowByte] = row;
    return withCheckByte(command);
}

LightCommand keyLightCommand(std::uint8_t ledIndex, std::uint8_t state) {
    return checked(CMD_KEY_LIGHT, kKeyLightGroup, kKeyLightKind, ledIndex, state);
}

LightCommand welcomeSetupCommand(std::uint8_t enable, std::uint8_t value) {
    return checked(CMD_WELCOME_SETUP, kWelcomeSetupGroup, enable, value);
}

} // namespace kblight
