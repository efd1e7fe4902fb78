// What serve does: the address from the command line (the loopback's port 6742 when none
// is given), then the system's server (ToolContext::serve) over the client until stopped.
#pragma once

#include "kelvkb/core/CommandRun.h"

namespace kelvkb {

int runServe(const CommandRun& run);

} // namespace kelvkb
