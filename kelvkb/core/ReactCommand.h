// What react does on the keyboard found: sets a reactive mode, then lights the keys as
// the key reading the system gave (ToolContext::keys) reads them, until stopped.
#pragma once

#include "kelvkb/core/CommandRun.h"

namespace kelvkb {

int runReact(const CommandRun& run);

} // namespace kelvkb
