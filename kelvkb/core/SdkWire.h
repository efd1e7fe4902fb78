// The RGB SDK protocol's wire: its packet header ("ORGB", device index, packet id, data
// size, each number 32-bit little-endian), the packet ids this server knows, and the
// little-endian reading and writing of the data blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb::sdk {

constexpr std::size_t kHeaderBytes = 16;
constexpr char kMagic[4] = {'O', 'R', 'G', 'B'};
constexpr std::uint16_t kDefaultPort = 6742;

// Versions 0 to 5 of the protocol; a client gets the lower of its own and this.
constexpr std::uint32_t kNewestVersion = 5;

enum PacketId : std::uint32_t {
    RequestControllerCount = 0,
    RequestControllerData = 1,
    RequestProtocolVersion = 40,
    SetClientName = 50,
    DeviceListUpdated = 100,
    RequestRescanDevices = 140,
    RequestProfileList = 150,
    RequestPluginList = 200,
    ResizeZone = 1000,
    UpdateLeds = 1050,
    UpdateZoneLeds = 1051,
    UpdateSingleLed = 1052,
    SetCustomMode = 1100,
    UpdateMode = 1101,
    SaveMode = 1102,
};

struct PacketHeader {
    std::uint32_t device = 0;
    std::uint32_t id = 0;
    std::uint32_t size = 0;
};

struct Packet {
    PacketHeader header;
    std::vector<std::uint8_t> data;
};

// A colour as the protocol carries it: red, green, blue, then an unused byte.
struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const RgbColour& a, const RgbColour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
};

class WireWriter {
public:
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    // Length (16-bit, with the terminating zero), the characters, the zero.
    void text(const std::string& value);
    void colour(const RgbColour& value);
    // Writes value over the four bytes at offset, written before as a placeholder.
    void patchU32(std::size_t offset, std::uint32_t value);

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads within the data it was given; every read past its end fails and leaves the value
// alone.
class WireReader {
public:
    WireReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit WireReader(const std::vector<std::uint8_t>& data)
        : WireReader(data.data(), data.size()) {}

    bool u16(std::uint16_t& value);
    bool u32(std::uint32_t& value);
    bool text(std::string& value);
    bool colour(RgbColour& value);
    std::size_t left() const { return m_size - m_at; }

private:
    bool take(std::size_t count, const std::uint8_t*& at);

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A whole packet: header, then data.
std::vector<std::uint8_t> framePacket(std::uint32_t device, std::uint32_t id,
                                      const std::vector<std::uint8_t>& data);

} // namespace kelvkb::sdk
