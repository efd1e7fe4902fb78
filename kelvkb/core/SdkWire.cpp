#include "kelvkb/core/SdkWire.h"

#include <algorithm>
#include <cstring>

namespace kelvkb::sdk {

void WireWriter::u16(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void WireWriter::u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void WireWriter::text(const std::string& value) {
    u16(static_cast<std::uint16_t>(value.size() + 1));
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    m_bytes.push_back(0);
}

void WireWriter::colour(const RgbColour& value) {
    m_bytes.insert(m_bytes.end(), {value.red, value.green, value.blue, 0});
}

void WireWriter::patchU32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        m_bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool WireReader::take(std::size_t count, const std::uint8_t*& at) {
    if (left() < count) {
        m_at = m_size;
        return false;
    }
    at = m_data + m_at;
    m_at += count;
    return true;
}

bool WireReader::u16(std::uint16_t& value) {
    const std::uint8_t* at = nullptr;
    if (!take(2, at)) {
        return false;
    }
    value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
    return true;
}

bool WireReader::u32(std::uint32_t& value) {
    const std::uint8_t* at = nullptr;
    if (!take(4, at)) {
        return false;
    }
    value = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
            static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    return true;
}

bool WireReader::text(std::string& value) {
    std::uint16_t length = 0;
    const std::uint8_t* at = nullptr;
    if (!u16(length) || !take(length, at)) {
        return false;
    }
    // Up to the first zero: the terminator, or a client's stray one.
    const auto* end = std::find(at, at + length, std::uint8_t{0});
    value.assign(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at));
    return true;
}

bool WireReader::colour(RgbColour& value) {
    const std::uint8_t* at = nullptr;
    if (!take(4, at)) {
        return false;
    }
    value = {at[0], at[1], at[2]};
    return true;
}

std::vector<std::uint8_t> framePacket(std::uint32_t device, std::uint32_t id,
                                      const std::vector<std::uint8_t>& data) {
    WireWriter header;
    header.u32(0); // the magic, below
    header.u32(device);
    header.u32(id);
    header.u32(static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> packet = header.take();
    std::memcpy(packet.data(), kMagic, sizeof kMagic);
    packet.insert(packet.end(), data.begin(), data.end());
    return packet;
}

} // namespace kelvkb::sdk
