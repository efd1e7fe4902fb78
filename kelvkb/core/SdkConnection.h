// One client's connection apart from its socket: the bytes it sent cut into packets and
// handled by its session, the answers waiting to be sent, and the rules that close it
// (bad input, a packet left partial for kPartialPacketLimit, more unsent answers than
// kMostUnsentBytes: a client that does not read). The platforms' socket loops move the
// bytes; everything they decide is here.
#pragma once

#include "kelvkb/core/SdkPacketAssembler.h"
#include "kelvkb/core/SdkSession.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace kelvkb::sdk {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kPartialPacketLimit{5};
constexpr std::size_t kMostUnsentBytes = 1 << 20;
// Connections beyond this many are closed as they are accepted.
constexpr std::size_t kMostClients = 64;

class Connection {
public:
    explicit Connection(ServedController& controller)
        : m_assembler(Session::largestPacketData()), m_session(controller) {}

    // Bytes the client sent, received at now; false when the connection is to be closed.
    bool received(const std::uint8_t* bytes, std::size_t count, Clock::time_point now);
    // The device list changed: the notification goes out with the next answers.
    void announceListChanged();

    const std::vector<std::uint8_t>& unsent() const { return m_unsent; }
    void sent(std::size_t count);
    bool tooMuchUnsent() const { return m_unsent.size() > kMostUnsentBytes; }

    // When a partial packet closes the connection, if one is waiting.
    std::optional<Clock::time_point> deadline() const;
    bool overdue(Clock::time_point now) const;

private:
    PacketAssembler m_assembler;
    Session m_session;
    std::vector<std::uint8_t> m_unsent;
    std::optional<Clock::time_point> m_partialSince;
};

// The earliest deadline of these connections, as a wait in milliseconds: -1 for none.
template <class Connections> int waitMs(const Connections& connections, Clock::time_point now) {
    std::optional<Clock::time_point> first;
    for (const auto& connection : connections) {
        const auto deadline = connection.state.deadline();
        if (deadline && (!first || *deadline < *first)) {
            first = deadline;
        }
    }
    if (!first) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*first - now).count();
    return static_cast<int>(left < 0 ? 0 : left);
}

// A client's socket after a wait: whether it failed and whether it has bytes (or its end).
struct Readiness {
    bool failed = false;
    bool readable = false;
};

// One round of a socket loop over its clients (each with its Connection as .state), after
// the wait: each one read and answered, the list change announced, and those to close
// removed. readinessOf, readFrom and flush are the platform's socket calls; readFrom and
// flush are false when the connection is to be closed.
template <class Clients, class ReadinessOf, class ReadFrom, class Flush>
void serveClients(Clients& clients, bool announce, Clock::time_point now, ReadinessOf readinessOf,
                  ReadFrom readFrom, Flush flush) {
    for (auto it = clients.begin(); it != clients.end();) {
        const Readiness ready = readinessOf(*it);
        bool keep = !ready.failed && (!ready.readable || readFrom(*it));
        if (keep && announce) {
            it->state.announceListChanged();
        }
        keep = keep && flush(*it) && !it->state.tooMuchUnsent() && !it->state.overdue(now);
        it = keep ? std::next(it) : clients.erase(it);
    }
}

} // namespace kelvkb::sdk
