// One client's connection, as a state machine over whole packets: the protocol version
// negotiated with it and the answers it is owed. What it asks of the keyboard goes to the
// served controller, shared by all connections. Bad input (counts that run past their
// packet) ends the connection; packets it does not know are skipped, and packets for a
// device index other than the keyboard's are ignored.
#pragma once

#include "kelvkb/core/SdkModes.h"
#include "kelvkb/core/SdkWire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb::sdk {

// The longest client name taken; a longer one is bad input.
constexpr std::size_t kLongestClientName = 1024;

class ServedController {
public:
    virtual ~ServedController() = default;

    // 1 while the keyboard is there, else 0.
    virtual std::uint32_t controllerCount() = 0;
    virtual std::vector<std::uint8_t> controllerData(std::uint32_t version) = 0;
    // Colours for the LEDs from first on; the latest win.
    virtual void setColours(std::size_t first, const std::vector<RgbColour>& colours) = 0;
    virtual void setCustomMode() = 0;
    virtual void setMode(std::size_t mode, const ModeSettings& settings) = 0;
};

class Session {
public:
    explicit Session(ServedController& controller) : m_controller(controller) {}

    // Handles one packet, appending any answer to out; false when the connection is to be
    // closed.
    bool handle(const Packet& packet, std::vector<std::uint8_t>& out);

    std::uint32_t version() const { return m_version; }
    const std::string& clientName() const { return m_clientName; }

    // The data of the largest packet a client may send this controller.
    static std::size_t largestPacketData();

private:
    bool forKeyboard(const PacketHeader& header);
    bool updateLeds(const Packet& packet);
    bool updateZoneLeds(const Packet& packet);
    bool updateSingleLed(const Packet& packet);
    bool updateMode(const Packet& packet);

    ServedController& m_controller;
    std::uint32_t m_version = 0;
    std::string m_clientName;
};

} // namespace kelvkb::sdk
