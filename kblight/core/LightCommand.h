// One 8-byte command of the lighting controller: byte 0 the command code, bytes 1 to 7
// its arguments. Most commands end in a check byte, some carry a data value there.
#pragma once

#include <array>
#include <cstdint>

namespace kblight {

constexpr std::size_t kCommandBytes = 8;

using LightCommand = std::array<std::uint8_t, kCommandBytes>;

// The eight bytes that follow the report ID of a feature report read back.
using CommandReply = std::array<std::uint8_t, kCommandBytes>;

// 0xFF minus the 8-bit sum of bytes 0 to 6: the complement of that sum.
constexpr std::uint8_t checkByte(const LightCommand& command) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < kCommandBytes; ++i) {
        sum += command[i];
    }
    return static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
}

// The command with its check byte written into byte 7.
constexpr LightCommand withCheckByte(LightCommand command) {
    command[kCommandBytes - 1] = checkByte(command);
    return command;
}

} // namespace kblight
