#include "kelvkb/core/SdkConnection.h"

namespace kelvkb::sdk {

bool Connection::received(const std::uint8_t* bytes, std::size_t count, Clock::time_point now) {
    m_assembler.feed(bytes, count);
    Packet packet;
    for (;;) {
        switch (m_assembler.next(packet)) {
        case Assembly::Packet:
            if (!m_session.handle(packet, m_unsent)) {
                return false;
            }
            continue;
        case Assembly::NeedMore:
            break;
        case Assembly::WrongMagic:
        case Assembly::TooLarge:
            return false;
        }
        break;
    }
    if (!m_assembler.partial()) {
        m_partialSince.reset();
    } else if (!m_partialSince) {
        m_partialSince = now;
    }
    return !tooMuchUnsent();
}

void Connection::announceListChanged() {
    const auto packet = framePacket(0, DeviceListUpdated, {});
    m_unsent.insert(m_unsent.end(), packet.begin(), packet.end());
}

void Connection::sent(std::size_t count) {
    m_unsent.erase(m_unsent.begin(), m_unsent.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<Clock::time_point> Connection::deadline() const {
    if (!m_partialSince) {
        return std::nullopt;
    }
    return *m_partialSince + kPartialPacketLimit;
}

bool Connection::overdue(Clock::time_point now) const {
    const auto limit = deadline();
    return limit && now >= *limit;
}

} // namespace kelvkb::sdk
