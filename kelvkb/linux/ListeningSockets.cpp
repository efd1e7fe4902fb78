#include "kelvkb/linux/ListeningSockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvkb {

namespace {

constexpr int kFirstPassedFd = 3;
constexpr int kBacklog = 64;

bool nonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// sd_listen_fds(3)'s protocol: the variables are for this process only, and are removed
// so that nothing started from here takes them for its own.
std::vector<UniqueFd> passedSockets() {
    std::vector<UniqueFd> sockets;
    const char* pid = std::getenv("LISTEN_PID");
    const char* fds = std::getenv("LISTEN_FDS");
    if (pid == nullptr || fds == nullptr || std::strtol(pid, nullptr, 10) != getpid()) {
        return sockets;
    }
    const long count = std::strtol(fds, nullptr, 10);
    unsetenv("LISTEN_PID");
    unsetenv("LISTEN_FDS");
    unsetenv("LISTEN_FDNAMES");
    for (long i = 0; i < count; ++i) {
        const int fd = kFirstPassedFd + static_cast<int>(i);
        if (nonBlocking(fd)) {
            sockets.emplace_back(fd);
        }
    }
    return sockets;
}

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string printable(const sockaddr_storage& bound) {
    char text[INET6_ADDRSTRLEN] = {};
    if (bound.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(bound);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        return "[" + std::string(text) + "]:" + std::to_string(ntohs(v6.sin6_port));
    }
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(bound);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
}

} // namespace

std::vector<UniqueFd> listeningSockets(const ListenAddress& address, std::string& described,
                                       std::string& error) {
    std::vector<UniqueFd> sockets = passedSockets();
    if (!sockets.empty()) {
        described = "the sockets systemd passed";
        return sockets;
    }
    sockaddr_storage wanted{};
    socklen_t length = 0;
    auto& v4 = reinterpret_cast<sockaddr_in&>(wanted);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(wanted);
    if (inet_pton(AF_INET, address.host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(address.port);
        length = sizeof v4;
    } else if (inet_pton(AF_INET6, address.host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(address.port);
        length = sizeof v6;
    } else {
        error = "--listen: \"" + address.host + "\" is not an IPv4 or IPv6 address";
        return {};
    }
    UniqueFd fd(socket(wanted.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = systemError("socket");
        return {};
    }
    const int yes = 1;
    setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (wanted.ss_family == AF_INET6) {
        setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    }
    if (bind(fd.get(), reinterpret_cast<const sockaddr*>(&wanted), length) != 0) {
        error = systemError("cannot listen on " + printable(wanted));
        return {};
    }
    if (listen(fd.get(), kBacklog) != 0) {
        error = systemError("listen");
        return {};
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    getsockname(fd.get(), reinterpret_cast<sockaddr*>(&bound), &boundLength);
    described = printable(bound);
    sockets.push_back(std::move(fd));
    return sockets;
}

} // namespace kelvkb
