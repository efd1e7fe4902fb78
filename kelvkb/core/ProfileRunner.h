// kelvkb apply FILE and kelvkb restore: a profile checked whole, then its commands on the
// keyboard one after the other; apply records it for restore.
#pragma once

#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/ToolContext.h"

namespace kelvkb {

// apply and restore.
bool runsProfile(Command command);
int runProfileCommand(const Invocation& call, const ToolContext& tool);

} // namespace kelvkb
