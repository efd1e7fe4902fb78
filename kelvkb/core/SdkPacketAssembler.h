// Cuts a client's byte stream into packets. It holds at most one packet and the bytes that
// came with it: a header with the wrong magic or announcing more data than the largest
// packet this server takes is bad input, and the connection is closed.
#pragma once

#include "kelvkb/core/SdkWire.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvkb::sdk {

enum class Assembly { Packet, NeedMore, WrongMagic, TooLarge };

class PacketAssembler {
public:
    explicit PacketAssembler(std::size_t largestData) : m_largest(largestData) {}

    void feed(const std::uint8_t* bytes, std::size_t count);
    // The next whole packet into packet, or why there is none.
    Assembly next(Packet& packet);
    // Bytes of an unfinished packet are waiting.
    bool partial() const { return !m_buffer.empty(); }

private:
    std::size_t m_largest;
    std::vector<std::uint8_t> m_buffer;
};

} // namespace kelvkb::sdk
