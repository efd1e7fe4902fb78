// kelvkb.exe serve: the served keyboard to every client of the RGB SDK protocol through
// Winsock, in one loop over non-blocking sockets, as on Linux. The loop sleeps until a
// socket event, the keyboard's going or coming back, or Ctrl+C (the console's stop event)
// wakes it, so with no client connected it does not wake at all.
#pragma once

#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/StopSignal.h"
#include "kelvkb/core/ToolContext.h"

#include <ostream>

namespace kelvkb {

// An exit code (ExitCode.h).
// keys is none on Windows: there the library hooks the keyboard itself, through the lighting
// requests serve does not make, so its reactive modes light no typed keys.
int serveKeyboardOverWinsock(const ListenAddress& address, LightingClient& client,
                             const KeyReading* keys, std::ostream& err, StopSignal& stop);

} // namespace kelvkb
