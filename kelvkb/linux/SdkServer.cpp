#include "kelvkb/linux/SdkServer.h"

#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/SdkPacketAssembler.h"
#include "kelvkb/core/SdkSession.h"
#include "kelvkb/core/ServedKeyboard.h"
#include "kelvkb/linux/ListeningSockets.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <list>
#include <memory>
#include <optional>

namespace kelvkb {

namespace {

using Clock = std::chrono::steady_clock;
using namespace kelvkb::sdk;

// A packet still partial after this closes its connection.
constexpr std::chrono::seconds kPartialPacketLimit{5};
// Answers a client leaves unread beyond this close its connection.
constexpr std::size_t kMostUnsentBytes = 1 << 20;
constexpr std::size_t kMostClients = 64;
constexpr std::size_t kReadBytes = 4096;

struct Connection {
    Connection(UniqueFd socket, ServedController& keyboard)
        : fd(std::move(socket)), assembler(Session::largestPacketData()), session(keyboard) {}

    UniqueFd fd;
    PacketAssembler assembler;
    Session session;
    std::vector<std::uint8_t> unsent;
    std::optional<Clock::time_point> partialSince;
};

class Server {
public:
    Server(std::vector<UniqueFd> listening, LightingClient& client)
        : m_listening(std::move(listening)), m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
          m_keyboard(client, [this] { announce(); }) {}

    int run(StopSignal& stop, const sigset_t& unblocked);

private:
    // On the keyboard's thread: the list changed; the loop tells every client.
    void announce() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake.get(), &one, sizeof one);
    }
    void accept(int listening);
    // False when the connection is to be closed.
    bool readFrom(Connection& connection);
    bool flush(Connection& connection);
    int timeoutMs() const;

    std::vector<UniqueFd> m_listening;
    UniqueFd m_wake;
    ServedKeyboard m_keyboard;
    std::list<Connection> m_connections;
};

void Server::accept(int listening) {
    for (;;) {
        UniqueFd fd(accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd) {
            return;
        }
        if (m_connections.size() < kMostClients) {
            m_connections.emplace_back(std::move(fd), m_keyboard);
        }
    }
}

bool Server::flush(Connection& connection) {
    while (!connection.unsent.empty()) {
        const ssize_t sent = send(connection.fd.get(), connection.unsent.data(),
                                  connection.unsent.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        connection.unsent.erase(connection.unsent.begin(), connection.unsent.begin() + sent);
    }
    return true;
}

bool Server::readFrom(Connection& connection) {
    std::uint8_t bytes[kReadBytes];
    const ssize_t got = recv(connection.fd.get(), bytes, sizeof bytes, 0);
    if (got < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
    if (got == 0) {
        return false;
    }
    connection.assembler.feed(bytes, static_cast<std::size_t>(got));
    Packet packet;
    for (;;) {
        switch (connection.assembler.next(packet)) {
        case Assembly::Packet:
            if (!connection.session.handle(packet, connection.unsent)) {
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
    if (!connection.assembler.partial()) {
        connection.partialSince.reset();
    } else if (!connection.partialSince) {
        connection.partialSince = Clock::now();
    }
    return connection.unsent.size() <= kMostUnsentBytes && flush(connection);
}

int Server::timeoutMs() const {
    std::optional<Clock::time_point> first;
    for (const Connection& connection : m_connections) {
        if (connection.partialSince && (!first || *connection.partialSince < *first)) {
            first = connection.partialSince;
        }
    }
    if (!first) {
        return -1;
    }
    const auto left = *first + kPartialPacketLimit - Clock::now();
    return static_cast<int>(
        std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

int Server::run(StopSignal& stop, const sigset_t& unblocked) {
    m_keyboard.start();
    while (!stop.requested()) {
        std::vector<pollfd> polled;
        for (const UniqueFd& fd : m_listening) {
            polled.push_back({fd.get(), POLLIN, 0});
        }
        polled.push_back({m_wake.get(), POLLIN, 0});
        for (const Connection& connection : m_connections) {
            const short events = connection.unsent.empty() ? POLLIN : POLLIN | POLLOUT;
            polled.push_back({connection.fd.get(), events, 0});
        }
        const int timeout = timeoutMs();
        timespec wait{timeout / 1000, (timeout % 1000) * 1000000L};
        // The stop signals are let in only while the loop waits here.
        if (ppoll(polled.data(), polled.size(), timeout < 0 ? nullptr : &wait, &unblocked) < 0 &&
            errno != EINTR) {
            break;
        }
        std::size_t at = 0;
        for (const UniqueFd& fd : m_listening) {
            if ((polled[at++].revents & POLLIN) != 0) {
                accept(fd.get());
            }
        }
        bool announce = false;
        if ((polled[at++].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            announce = read(m_wake.get(), &count, sizeof count) == sizeof count;
        }
        const Clock::time_point now = Clock::now();
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            // Connections accepted in this round were not polled.
            const short revents = at < polled.size() && polled[at].fd == it->fd.get()
                                      ? polled[at++].revents
                                      : 0;
            bool keep = (revents & (POLLERR | POLLNVAL)) == 0;
            if (keep && (revents & (POLLIN | POLLHUP)) != 0) {
                keep = readFrom(*it);
            }
            if (keep && (revents & POLLOUT) != 0) {
                keep = flush(*it);
            }
            if (keep && announce) {
                const auto packet = framePacket(0, DeviceListUpdated, {});
                it->unsent.insert(it->unsent.end(), packet.begin(), packet.end());
                keep = flush(*it);
            }
            if (keep && it->partialSince && now - *it->partialSince >= kPartialPacketLimit) {
                keep = false;
            }
            it = keep ? std::next(it) : m_connections.erase(it);
        }
        m_keyboard.setClientsConnected(!m_connections.empty());
    }
    // After the keyboard's frame.
    m_keyboard.stop();
    return kExitDone;
}

} // namespace

int serveKeyboard(const ListenAddress& address, LightingClient& client, std::ostream& err,
                  StopSignal& stop) {
    // The stop signals reach this thread only inside its wait, and no other thread: the
    // keyboard's thread starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopSignals, signal);
    }
    sigset_t unblocked;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &unblocked);
    std::string described;
    std::string error;
    std::vector<UniqueFd> listening = listeningSockets(address, described, error);
    if (listening.empty()) {
        err << "kelvkb: serve: " << error << "\n";
        return kExitUsage;
    }
    err << std::string("kelvkb: serve: listening on ") + described +
               "; SIGINT, SIGTERM or SIGHUP stops\n"
        << std::flush;
    Server server(std::move(listening), client);
    const int code = server.run(stop, unblocked);
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    return code;
}

} // namespace kelvkb
