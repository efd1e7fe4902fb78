// Where the key handler's work goes: one CMD_KEY_LIGHT per LED position, and the
// pause after each.
#pragma once

#include <cstdint>

namespace kblight {

constexpr std::uint8_t kKeyLightOn = 0xFF;
constexpr std::uint8_t kKeyLightOff = 0x00;
constexpr std::uint32_t kKeyLightPauseMs = 10;

class KeyLightOutput {
public:
    virtual ~KeyLightOutput() = default;
    virtual void sendKeyLight(std::uint8_t ledIndex, std::uint8_t state) = 0;
    virtual void pause(std::uint32_t milliseconds) = 0;
};

} // namespace kblight
