#include "kblight/emulator/ControllerModel.h"

#include <algorithm>

namespace kblight {

namespace {

constexpr std::uint8_t kSetMode = 0x08;
constexpr std::uint8_t kQueryStatus = 0x88;
constexpr std::uint8_t kQueryFirmware = 0x80;
constexpr std::uint8_t kSetZoneColour = 0x14;
constexpr std::uint8_t kGetZoneColour = 0x94;
constexpr std::uint8_t kSetPicture = 0x12;
constexpr std::uint8_t kGetPicture = 0x92;
constexpr std::uint8_t kRecovery = 0x13;
constexpr std::uint8_t kRowData = 0x16;
constexpr std::uint8_t kKeyLight = 0x19;
constexpr std::uint8_t kWelcomeSetup = 0x1A;

constexpr std::size_t kPictureBlocks = 8;
constexpr std::size_t kPictureBlocksRead = 3;

std::string hex(std::uint8_t value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

// Commands whose byte 7 is data rather than a check byte.
bool carriesData(const EmulatedReply& command) {
    return (command[0] == kSetMode && command[1] != 0) || command[0] == kSetZoneColour;
}

bool checkByteRight(const EmulatedReply& command) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        sum += command[i];
    }
    return command[7] == static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
}

bool zeroFrom(const std::uint8_t* report, std::size_t from, std::size_t length) {
    return std::all_of(report + std::min(from, length), report + length,
                       [](std::uint8_t b) { return b == 0; });
}

} // namespace

void ControllerModel::takeFeature(const std::uint8_t* report, std::size_t length) {
    if (length < 9 || report[0] != 0) {
        protocolError("feature report without report ID 0 or shorter than a command");
        return;
    }
    if (!zeroFrom(report, 9, length)) {
        protocolError("feature report not zero after the command");
    }
    EmulatedReply command{};
    std::copy_n(report + 1, command.size(), command.begin());
    if (!carriesData(command) && !checkByteRight(command)) {
        protocolError("wrong check byte in command " + hex(command[0]));
        return;
    }
    takeCommand(command);
}

void ControllerModel::takeCommand(const EmulatedReply& c) {
    // Commands without an answer of their own are echoed.
    m_reply = c;
    switch (c[0]) {
    case kSetMode:
        if (c[1] == 0) {
            const EmulatedMode& m = m_state.modes[2];
            m_reply = {kSetMode, 2, m.mode, m.speed, m.brightness, m.colour, m.direction, 0};
        } else {
            setMode(c);
        }
        break;
    case kQueryStatus:
        answerStatus(kQueryStatus);
        break;
    case kQueryFirmware:
        m_reply = {kQueryFirmware,
                   m_state.firmware[0],
                   m_state.firmware[1],
                   0,
                   m_state.firmware[2],
                   0,
                   0,
                   0};
        break;
    case kSetZoneColour:
        if (c[2] >= kEmulatedZones) {
            protocolError("zone " + hex(c[2]) + " out of range");
            break;
        }
        m_state.zones[c[2]] = {c[3], c[4], c[5]};
        m_state.zoneFlags[c[2]] = c[7];
        break;
    case kGetZoneColour: {
        const std::uint8_t zone = c[2] < kEmulatedZones ? c[2] : 0;
        const EmulatedColour& colour = m_state.zones[zone];
        m_reply = {kGetZoneColour, 0, c[2], colour[0], colour[1], colour[2], 0, 0};
        break;
    }
    case kSetPicture:
        if (c[2] >= kEmulatedSlots || c[3] != kPictureBlocks) {
            protocolError("picture command for slot " + hex(c[2]));
            break;
        }
        m_state.pictureTargets[c[2]] = c[1];
        m_state.pictureFlags[c[2]] = c[4];
        m_expecting = Expecting::PictureBlocks;
        m_expectedIndex = c[2];
        m_blocksTaken = 0;
        break;
    case kGetPicture:
        if (c[2] >= kEmulatedSlots) {
            protocolError("picture request for slot " + hex(c[2]));
            break;
        }
        m_reply = {kGetPicture, 0, c[2], static_cast<std::uint8_t>(kPictureBlocks), 0, 0, 0, 0};
        m_readSlot = c[2];
        m_blocksToRead = kPictureBlocksRead;
        break;
    case kRecovery: {
        const EmulatedDeviceState factory = factoryDeviceState();
        m_state.modes = factory.modes;
        m_state.zones = factory.zones;
        m_state.keyLights = factory.keyLights;
        ++m_state.recoveries;
        break;
    }
    case kRowData:
        if (c[2] >= kEmulatedRows) {
            protocolError("row " + hex(c[2]) + " out of range");
            break;
        }
        m_expecting = Expecting::Row;
        m_expectedIndex = c[2];
        break;
    case kKeyLight:
        if (c[1] != 0x04 || c[2] != 0x02 || c[3] >= kEmulatedLeds ||
            (c[4] != 0x00 && c[4] != 0xFF)) {
            protocolError("key light command out of range");
            break;
        }
        m_state.keyLights[c[3]] = c[4];
        break;
    case kWelcomeSetup:
        if (c[1] != 0x05) {
            protocolError("welcome setup without its group byte");
            break;
        }
        m_state.welcomeEnable = c[2];
        m_state.welcomeValue = c[3];
        break;
    default:
        protocolError("unknown command " + hex(c[0]));
        break;
    }
}

void ControllerModel::setMode(const EmulatedReply& c) {
    if (c[1] >= kEmulatedTargets) {
        protocolError("mode for target " + hex(c[1]));
        return;
    }
    m_state.modes[c[1]] = {c[2], c[3], c[4], c[5], c[6], c[7]};
}

void ControllerModel::answerStatus(std::uint8_t code) {
    const EmulatedMode& m = m_state.modes[2];
    m_reply = {code, 2, m.mode, m.speed, m.brightness, m.colour, m.direction, 0};
}

void ControllerModel::takeOutput(const std::uint8_t* report, std::size_t length) {
    if (length < 65 || report[0] != 0) {
        protocolError("output report without report ID 0 or shorter than 65 bytes");
        return;
    }
    switch (m_expecting) {
    case Expecting::Row:
        if (report[1] != 0) {
            protocolError("row image without its zero byte");
        }
        std::copy_n(report + 2, 63, m_state.rows[m_expectedIndex].begin());
        ++m_state.rowsReceived;
        m_expecting = Expecting::Nothing;
        break;
    case Expecting::PictureBlocks:
        std::copy_n(report + 1, 64, m_state.pictures[m_expectedIndex].begin() + 64 * m_blocksTaken);
        if (++m_blocksTaken == kPictureBlocks) {
            m_expecting = Expecting::Nothing;
        }
        break;
    case Expecting::Nothing:
        protocolError("output report that no command announced");
        break;
    }
}

bool ControllerModel::nextInputBlock(EmulatedBlock& block) {
    if (m_blocksToRead == 0) {
        return false;
    }
    const std::size_t index = kPictureBlocksRead - m_blocksToRead;
    std::copy_n(m_state.pictures[m_readSlot].begin() + 64 * index, 64, block.begin());
    --m_blocksToRead;
    return true;
}

} // namespace kblight
