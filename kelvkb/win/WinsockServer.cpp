#include "kelvkb/win/WinsockServer.h"

#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/SdkConnection.h"
#include "kelvkb/core/ServedKeyboard.h"
#include "kelvkb/net/SocketAddress.h"

#include "common/win/UniqueHandle.h"
#include "kelvkb/win/ConsoleStop.h"

#include <atomic>
#include <iterator>
#include <list>
#include <string>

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

UniqueSocket listeningSocket(const ListenAddress& address, HANDLE signalled, std::string& described,
                             std::string& error) {
    SocketAddress wanted;
    if (!socketAddress(address, wanted, error)) {
        return {};
    }
    UniqueSocket socket(::socket(wanted.storage.ss_family, SOCK_STREAM, IPPROTO_TCP));
    // The socket is non-blocking from here on.
    if (!socket || WSAEventSelect(socket.get(), signalled, FD_ACCEPT) != 0) {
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
    // The client ended its side: what it sent before is read to its end at once, since no
    // further read event comes.
    bool ended = false;
};

bool wouldBlock() {
    return WSAGetLastError() == WSAEWOULDBLOCK;
}

// Every socket of the server signals one manual-reset event: a wait on three handles
// (the stop, the keyboard's list change and the sockets), whatever the number of clients,
// where a handle for each socket would meet the limit of 64 handles a wait takes. Each
// round resets it and then asks every socket what happened, so an event that comes after
// the reset sets it again for the next wait.
class Server {
public:
    // signalled: the event the listening socket signals; stopped: set with the stop.
    Server(UniqueSocket listening, HANDLE signalled, LightingClient& client, HANDLE stopped)
        : m_listening(std::move(listening)), m_sockets(signalled), m_stopped(stopped),
          m_keyboard(client, [this] {
              m_listChanged.store(true);
              SetEvent(m_wake.get());
          }) {}

    int run(StopSignal& stop);

private:
    void accept();
    Readiness readiness(Client& client);
    bool readFrom(Client& client);
    bool flush(Client& client);

    UniqueSocket m_listening;
    HANDLE m_sockets;
    HANDLE m_stopped;
    win::UniqueKernelHandle m_wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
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
        // An accepted socket takes the listening socket's events; a client's are these.
        // Bytes that came before are signalled at once.
        if (m_clients.size() < kMostClients &&
            WSAEventSelect(socket.get(), m_sockets, FD_READ | FD_WRITE | FD_CLOSE) == 0) {
            m_clients.emplace_back(std::move(socket), m_keyboard);
        }
    }
}

Readiness Server::readiness(Client& client) {
    WSANETWORKEVENTS events{};
    if (WSAEnumNetworkEvents(client.socket.get(), nullptr, &events) != 0) {
        return Readiness{true, false};
    }
    client.ended = client.ended || (events.lNetworkEvents & FD_CLOSE) != 0;
    return Readiness{false, client.ended || (events.lNetworkEvents & FD_READ) != 0};
}

bool Server::flush(Client& client) {
    while (!client.state.unsent().empty()) {
        const int sent =
            send(client.socket.get(), reinterpret_cast<const char*>(client.state.unsent().data()),
                 static_cast<int>(client.state.unsent().size()), 0);
        if (sent == SOCKET_ERROR) {
            // The socket's write event comes when there is room again.
            return wouldBlock();
        }
        client.state.sent(static_cast<std::size_t>(sent));
    }
    return true;
}

bool Server::readFrom(Client& client) {
    char bytes[kReadBytes];
    for (;;) {
        const int got = recv(client.socket.get(), bytes, sizeof bytes, 0);
        if (got == SOCKET_ERROR) {
            return wouldBlock();
        }
        if (got == 0 ||
            !client.state.received(reinterpret_cast<const std::uint8_t*>(bytes),
                                   static_cast<std::size_t>(got), Clock::now()) ||
            !flush(client)) {
            return false;
        }
        // Otherwise bytes left unread signal the socket again.
        if (!client.ended) {
            return true;
        }
    }
}

int Server::run(StopSignal& stop) {
    m_keyboard.start();
    const HANDLE waited[] = {m_stopped, m_wake.get(), m_sockets};
    while (!stop.requested()) {
        // Asleep until a socket, the keyboard or the stop wakes it; timed only while a
        // client has sent part of a packet.
        const int deadline = waitMs(m_clients, Clock::now());
        if (WaitForMultipleObjects(std::size(waited), waited, FALSE,
                                   deadline < 0 ? INFINITE : static_cast<DWORD>(deadline)) ==
            WAIT_FAILED) {
            break;
        }
        if (stop.requested()) {
            break;
        }
        ResetEvent(m_sockets);
        WSANETWORKEVENTS listened{};
        if (WSAEnumNetworkEvents(m_listening.get(), nullptr, &listened) == 0 &&
            (listened.lNetworkEvents & FD_ACCEPT) != 0) {
            accept();
        }
        serveClients(
            m_clients, m_listChanged.exchange(false), Clock::now(),
            [this](Client& client) { return readiness(client); },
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
    const win::UniqueKernelHandle signalled(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::string described;
    std::string error;
    UniqueSocket listening = listeningSocket(address, signalled.get(), described, error);
    if (!listening) {
        err << "kelvkb: serve: " << error << "\n";
        return kExitUsage;
    }
    err << std::string("kelvkb: serve: listening on ") + described + "; Ctrl+C stops\n"
        << std::flush;
    Server server(std::move(listening), signalled.get(), client, consoleStopEvent());
    return server.run(stop);
}

} // namespace kelvkb
