#include "kelvkb/win/WinsockServer.h"

#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/SdkConnection.h"
#include "kelvkb/core/ServedKeyboard.h"
#include "kelvkb/net/SocketAddress.h"

#include "common/win/UniqueHandle.h"

#include <atomic>
#include <list>
#include <string>
#include <vector>

namespace kelvkb {

namespace {

using namespace kelvkb::sdk;

constexpr std::size_t kReadBytes = 4096;
constexpr int kBacklog = 64;

struct SocketTraits {
    using Type = SOCKET;
    static Type Invalid() { return INVALID_SOCKET; }
    static void Close(Type socket) { closesocket(socket); }
};
using UniqueSocket = win::UniqueHandle<SocketTraits>;

// Winsock for the life of the server.
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data{};
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (m_started) {
            WSACleanup();
        }
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

bool nonBlocking(SOCKET socket) {
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}

UniqueSocket listeningSocket(const ListenAddress& address, std::string& described,
                             std::string& error) {
    SocketAddress wanted;
    if (!socketAddress(address, wanted, error)) {
        return {};
    }
    UniqueSocket socket(::socket(wanted.storage.ss_family, SOCK_STREAM, IPPROTO_TCP));
    if (!socket || !nonBlocking(socket.get())) {
        error = "socket: Winsock error " + std::to_string(WSAGetLastError());
        return {};
    }
    // Another program may not take the port over while this one listens.
    const BOOL exclusive = TRUE;
    setsockopt(socket.get(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
               reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(socket.get(), wanted.get(), wanted.length) != 0 ||
        listen(socket.get(), kBacklog) != 0) {
        error = "cannot listen on " + printableAddress(wanted.storage) + ": Winsock error " +
                std::to_string(WSAGetLastError());
        return {};
    }
    sockaddr_storage bound{};
    int boundLength = sizeof bound;
    getsockname(socket.get(), reinterpret_cast<sockaddr*>(&bound), &boundLength);
    described = printableAddress(bound);
    return socket;
}

struct Client {
    Client(UniqueSocket s, ServedController& keyboard) : socket(std::move(s)), state(keyboard) {}

    UniqueSocket socket;
    Connection state;
};

bool wouldBlock() {
    return WSAGetLastError() == WSAEWOULDBLOCK;
}

class Server {
public:
    Server(UniqueSocket listening, LightingClient& client)
        : m_listening(std::move(listening)),
          m_keyboard(client, [this] { m_listChanged.store(true); }) {}

    int run(StopSignal& stop);

private:
    void accept();
    bool readFrom(Client& client);
    bool flush(Client& client);

    UniqueSocket m_listening;
    std::atomic<bool> m_listChanged{false};
    ServedKeyboard m_keyboard;
    std::list<Client> m_clients;
};

void Server::accept() {
    for (;;) {
        UniqueSocket socket(::accept(m_listening.get(), nullptr, nullptr));
        if (!socket) {
            return;
        }
        if (m_clients.size() < kMostClients && nonBlocking(socket.get())) {
            m_clients.emplace_back(std::move(socket), m_keyboard);
        }
    }
}

bool Server::flush(Client& client) {
    while (!client.state.unsent().empty()) {
        const int sent =
            send(client.socket.get(), reinterpret_cast<const char*>(client.state.unsent().data()),
                 static_cast<int>(client.state.unsent().size()), 0);
        if (sent == SOCKET_ERROR) {
            return wouldBlock();
        }
        client.state.sent(static_cast<std::size_t>(sent));
    }
    return true;
}

bool Server::readFrom(Client& client) {
    char bytes[kReadBytes];
    const int got = recv(client.socket.get(), bytes, sizeof bytes, 0);
    if (got == SOCKET_ERROR) {
        return wouldBlock();
    }
    return got > 0 &&
           client.state.received(reinterpret_cast<const std::uint8_t*>(bytes),
                                 static_cast<std::size_t>(got), Clock::now()) &&
           flush(client);
}

int Server::run(StopSignal& stop) {
    m_keyboard.start();
    while (!stop.requested()) {
        std::vector<WSAPOLLFD> polled;
        polled.push_back({m_listening.get(), POLLRDNORM, 0});
        for (const Client& client : m_clients) {
            const SHORT events =
                client.state.unsent().empty() ? POLLRDNORM : POLLRDNORM | POLLWRNORM;
            polled.push_back({client.socket.get(), events, 0});
        }
        const int deadline = waitMs(m_clients, Clock::now());
        const int wait = deadline < 0 || deadline > kStopLookMs ? kStopLookMs : deadline;
        if (WSAPoll(polled.data(), static_cast<ULONG>(polled.size()), wait) == SOCKET_ERROR) {
            break;
        }
        if ((polled[0].revents & POLLRDNORM) != 0) {
            accept();
        }
        const bool announce = m_listChanged.exchange(false);
        std::size_t at = 1;
        serveClients(
            m_clients, announce, Clock::now(),
            [&](const Client& client) {
                // Connections accepted in this round were not polled.
                const SHORT revents = at < polled.size() && polled[at].fd == client.socket.get()
                                          ? polled[at++].revents
                                          : 0;
                return Readiness{(revents & (POLLERR | POLLNVAL)) != 0,
                                 (revents & (POLLRDNORM | POLLHUP)) != 0};
            },
            [this](Client& client) { return readFrom(client); },
            [this](Client& client) { return flush(client); });
        m_keyboard.setClientsConnected(!m_clients.empty());
    }
    // After the keyboard's frame.
    m_keyboard.stop();
    return kExitDone;
}

} // namespace

int serveKeyboardOverWinsock(const ListenAddress& address, LightingClient& client,
                             const KeyReading*, std::ostream& err, StopSignal& stop) {
    const WinsockSession winsock;
    if (!winsock.started()) {
        err << "kelvkb: serve: Winsock could not be started\n";
        return kExitDeviceFailed;
    }
    std::string described;
    std::string error;
    UniqueSocket listening = listeningSocket(address, described, error);
    if (!listening) {
        err << "kelvkb: serve: " << error << "\n";
        return kExitUsage;
    }
    err << std::string("kelvkb: serve: listening on ") + described + "; Ctrl+C stops\n"
        << std::flush;
    Server server(std::move(listening), client);
    return server.run(stop);
}

} // namespace kelvkb
