// The sockets kelvkb serve accepts clients on: those systemd passed by socket activation
// (LISTEN_PID and LISTEN_FDS, descriptors from 3 on), or one bound to the address given.
#pragma once

#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/linux/UniqueFd.h"

#include <string>
#include <vector>

namespace kelvkb {

// Non-blocking listening sockets; none, with error set, when the address cannot be had.
// described tells where they listen.
std::vector<UniqueFd> listeningSockets(const ListenAddress& address, std::string& described,
                                       std::string& error);

} // namespace kelvkb
