// How the emulated controller answers its commands. Every command it takes sets the reply
// that the next feature read returns (the echo of the command for those that answer
// nothing else), so a command falling between another command and its read changes that
// read as on the device. Row and picture commands announce the output reports that follow;
// the picture request announces the input reports. Anything the controller would not
// accept is taken as a protocol error and otherwise ignored.
#pragma once

#include "kblight/emulator/EmulatedDeviceState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kblight {

using EmulatedReply = std::array<std::uint8_t, 8>;
using EmulatedBlock = std::array<std::uint8_t, 64>;

class ControllerModel {
public:
    explicit ControllerModel(const EmulatedDeviceState& state) : m_state(state) {}

    EmulatedDeviceState& state() { return m_state; }
    const EmulatedDeviceState& state() const { return m_state; }

    // A feature report as sent, report ID in byte 0.
    void takeFeature(const std::uint8_t* report, std::size_t length);
    const EmulatedReply& reply() const { return m_reply; }
    // An output report as sent, report ID in byte 0.
    void takeOutput(const std::uint8_t* report, std::size_t length);
    // The next input block announced by a picture request; false when none is pending.
    bool nextInputBlock(EmulatedBlock& block);
    bool inputPending() const { return m_blocksToRead != 0; }

    void protocolError(std::string what) { m_errors.push_back(std::move(what)); }
    const std::vector<std::string>& protocolErrors() const { return m_errors; }

private:
    void takeCommand(const EmulatedReply& command);
    void setMode(const EmulatedReply& command);
    void answerStatus(std::uint8_t code);

    EmulatedDeviceState m_state;
    EmulatedReply m_reply{};
    // Output reports announced: a row (its index) or the blocks of a picture (its slot).
    enum class Expecting { Nothing, Row, PictureBlocks } m_expecting = Expecting::Nothing;
    std::uint8_t m_expectedIndex = 0;
    std::size_t m_blocksTaken = 0;
    std::uint8_t m_readSlot = 0;
    std::size_t m_blocksToRead = 0;
    std::vector<std::string> m_errors;
};

} // namespace kblight
