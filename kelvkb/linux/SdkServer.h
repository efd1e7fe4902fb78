// kelvkb serve on Linux: the served keyboard to every client of the RGB SDK protocol on
// the listening sockets, in one poll loop. Sockets never block, so a slow, stalled or
// half-sent client holds up nobody: its answers wait in its own bounded buffer, and a
// packet left partial for a few seconds closes its connection. With no client and nothing
// partial the loop sleeps without a timeout. SIGINT, SIGTERM and SIGHUP end it after the
// keyboard's frame.
#pragma once

#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/StopSignal.h"
#include "kelvkb/core/ToolContext.h"

#include <ostream>

namespace kelvkb {

// An exit code (ExitCode.h).
// keys: the key reading through which the reactive modes light typed keys, or none.
int serveKeyboard(const ListenAddress& address, LightingClient& client, const KeyReading* keys,
                  std::ostream& err, StopSignal& stop);

} // namespace kelvkb
