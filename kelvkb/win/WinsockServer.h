// kelvkb.exe serve: the served keyboard to every client of the RGB SDK protocol through
// Winsock, in one WSAPoll loop over non-blocking sockets, as on Linux. A console control
// handler cannot wake WSAPoll, so the loop waits at most kStopLookMs before it looks at
// the stop flag and at the keyboard's comings and goings.
#pragma once

#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/StopSignal.h"
#include "kelvkb/core/ToolContext.h"

#include <ostream>

namespace kelvkb {

constexpr int kStopLookMs = 100;

// An exit code (ExitCode.h).
// keys is none on Windows: there the library hooks the keyboard itself, through the lighting
// requests serve does not make, so its reactive modes light no typed keys.
int serveKeyboardOverWinsock(const ListenAddress& address, LightingClient& client,
                             const KeyReading* keys, std::ostream& err, StopSignal& stop);

} // namespace kelvkb
