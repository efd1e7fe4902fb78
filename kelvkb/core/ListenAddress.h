// Where kelvkb serve listens: ADDRESS[:PORT], an IPv6 address in brackets when a port
// follows ("[::1]:6742"), the protocol's port 6742 when none is given, port 0 for one the
// system picks. The protocol has no authentication, so the default is the loopback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvkb {

constexpr char kDefaultListenAddress[] = "127.0.0.1";

struct ListenAddress {
    std::string host; // without brackets
    std::uint16_t port = 0;
};

// None, with error set, for text that is not ADDRESS[:PORT]; the address itself is the
// system's to take or refuse.
std::optional<ListenAddress> parseListenAddress(const std::string& text, std::string& error);

} // namespace kelvkb
