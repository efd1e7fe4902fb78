#include "kelvkb/linux/ListeningSockets.h"

#include "kelvkb/net/SocketAddress.h"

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

} // namespace

std::vector<UniqueFd> listeningSockets(const ListenAddress& address, std::string& described,
                                       std::string& error) {
    std::vector<UniqueFd> sockets = passedSockets();
    if (!sockets.empty()) {
        described = "the sockets systemd passed";
        return sockets;
    }
    SocketAddress wanted;
    if (!socketAddress(address, wanted, error)) {
        return {};
    }
    UniqueFd fd(socket(wanted.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = systemError("socket");
        return {};
    }
    const int yes = 1;
    setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (wanted.storage.ss_family == AF_INET6) {
        setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    }
    if (bind(fd.get(), wanted.get(), static_cast<socklen_t>(wanted.length)) != 0) {
        error = systemError("cannot listen on " + printableAddress(wanted.storage));
        return {};
    }
    if (listen(fd.get(), kBacklog) != 0) {
        error = systemError("listen");
        return {};
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    getsockname(fd.get(), reinterpret_cast<sockaddr*>(&bound), &boundLength);
    described = printableAddress(bound);
    sockets.push_back(std::move(fd));
    return sockets;
}

} // namespace kelvkb
