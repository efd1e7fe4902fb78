#include "kelvkb/linux/SdkServer.h"

#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/SdkConnection.h"
#include "kelvkb/core/ServedKeyboard.h"
#include "kelvkb/linux/ListeningSockets.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <list>
#include <memory>
#include <optional>

namespace kelvkb {

namespace {

using namespace kelvkb::sdk;

constexpr std::size_t kReadBytes = 4096;

struct Client {
    Client(UniqueFd socket, ServedController& keyboard) : fd(std::move(socket)), state(keyboard) {}

    UniqueFd fd;
    Connection state;
};

class Server {
public:
    Server(std::vector<UniqueFd> listening, LightingClient& client, const KeyReading* keys,
           std::ostream& err)
        : m_listening(std::move(listening)), m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
          m_keyboard(client, [this] { announce(); }) {
        if (keys) {
            m_typedKeys.emplace(*keys, client, err);
            m_keyboard.lightTypedKeys(*m_typedKeys);
        }
    }

    int run(StopSignal& stop, const sigset_t& unblocked);

private:
    // On the keyboard's thread: the list changed; the loop tells every client.
    void announce() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake.get(), &one, sizeof one);
    }
    void accept(int listening);
    // False when the connection is to be closed.
    bool readFrom(Client& client);
    bool flush(Client& client);

    std::vector<UniqueFd> m_listening;
    UniqueFd m_wake;
    // Before the keyboard: its thread starts and stops the key reading.
    std::optional<ServedReactiveKeys> m_typedKeys;
    ServedKeyboard m_keyboard;
    std::list<Client> m_clients;
};

void Server::accept(int listening) {
    for (;;) {
        UniqueFd fd(accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd) {
            return;
        }
        if (m_clients.size() < kMostClients) {
            m_clients.emplace_back(std::move(fd), m_keyboard);
        }
    }
}

bool Server::flush(Client& client) {
    while (!client.state.unsent().empty()) {
        const ssize_t sent = send(client.fd.get(), client.state.unsent().data(),
                                  client.state.unsent().size(), MSG_NOSIGNAL);
        if (sent < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        client.state.sent(static_cast<std::size_t>(sent));
    }
    return true;
}

bool Server::readFrom(Client& client) {
    std::uint8_t bytes[kReadBytes];
    const ssize_t got = recv(client.fd.get(), bytes, sizeof bytes, 0);
    if (got < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
    return got > 0 && client.state.received(bytes, static_cast<std::size_t>(got), Clock::now()) &&
           flush(client);
}

int Server::run(StopSignal& stop, const sigset_t& unblocked) {
    m_keyboard.start();
    while (!stop.requested()) {
        std::vector<pollfd> polled;
        for (const UniqueFd& fd : m_listening) {
            polled.push_back({fd.get(), POLLIN, 0});
        }
        polled.push_back({m_wake.get(), POLLIN, 0});
        for (const Client& client : m_clients) {
            const short events = client.state.unsent().empty() ? POLLIN : POLLIN | POLLOUT;
            polled.push_back({client.fd.get(), events, 0});
        }
        const int wait = waitMs(m_clients, Clock::now());
        const timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
        // The stop signals are let in only while the loop waits here.
        if (ppoll(polled.data(), polled.size(), wait < 0 ? nullptr : &timeout, &unblocked) < 0 &&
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
        serveClients(
            m_clients, announce, Clock::now(),
            [&](const Client& client) {
                // Connections accepted in this round were not polled.
                const short revents = at < polled.size() && polled[at].fd == client.fd.get()
                                          ? polled[at++].revents
                                          : 0;
                return Readiness{(revents & (POLLERR | POLLNVAL)) != 0,
                                 (revents & (POLLIN | POLLHUP)) != 0};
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

int serveKeyboard(const ListenAddress& address, LightingClient& client, const KeyReading* keys,
                  std::ostream& err, StopSignal& stop) {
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
    Server server(std::move(listening), client, keys, err);
    const int code = server.run(stop, unblocked);
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    return code;
}

} // namespace kelvkb
