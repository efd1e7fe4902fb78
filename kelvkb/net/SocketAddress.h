// The address serve's listening socket binds, and how it is printed, through the BSD socket
// calls POSIX and Winsock share: the one file of serve's sockets built on both systems.
#pragma once

#include "kelvkb/core/ListenAddress.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <string>

namespace kelvkb {

struct SocketAddress {
    sockaddr_storage storage{};
    int length = 0;

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// False, with error set, when the host is neither an IPv4 nor an IPv6 address.
bool socketAddress(const ListenAddress& address, SocketAddress& out, std::string& error);
// "127.0.0.1:6742", "[::1]:6742".
std::string printableAddress(const sockaddr_storage& address);

} // namespace kelvkb
