#include "kelvkb/core/SdkPacketAssembler.h"

#include <algorithm>
#include <cstring>

namespace kelvkb::sdk {

void PacketAssembler::feed(const std::uint8_t* bytes, std::size_t count) {
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

Assembly PacketAssembler::next(Packet& packet) {
    // The magic is checked as soon as its bytes are there, so garbage is refused at once.
    const std::size_t magicBytes = std::min(m_buffer.size(), sizeof kMagic);
    if (std::memcmp(m_buffer.data(), kMagic, magicBytes) != 0) {
        return Assembly::WrongMagic;
    }
    if (m_buffer.size() < kHeaderBytes) {
        return Assembly::NeedMore;
    }
    WireReader reader(m_buffer.data() + sizeof kMagic, kHeaderBytes - sizeof kMagic);
    PacketHeader header;
    reader.u32(header.device);
    reader.u32(header.id);
    reader.u32(header.size);
    if (header.size > m_largest) {
        return Assembly::TooLarge;
    }
    if (m_buffer.size() - kHeaderBytes < header.size) {
        return Assembly::NeedMore;
    }
    const auto dataStart = m_buffer.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes);
    const auto dataEnd = dataStart + static_cast<std::ptrdiff_t>(header.size);
    packet.header = header;
    packet.data.assign(dataStart, dataEnd);
    m_buffer.erase(m_buffer.begin(), dataEnd);
    return Assembly::Packet;
}

} // namespace kelvkb::sdk
