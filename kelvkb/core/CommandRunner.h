// Runs one command line's command (not a profile) against a lighting client: the client
// made, a usage error only it shows, the keyboard looked for, then the command's run
// function from the command table. Data to out, messages to err, and the exit code
// (ExitCode.h) as the result.
#pragma once

#include "kelvkb/core/CommandRun.h"
#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ToolContext.h"

#include <ostream>

namespace kelvkb {

// A usage error that only the client shows (a frame count it cannot keep), told on err
// before the keyboard is looked for.
bool clientRefuses(const Invocation& call, LightingClient& client, std::ostream& err);
// Looks for the keyboard: kExitDone, or the exit code of its absence after its message.
int findKeyboard(const CommandRun& run);
// The command on the keyboard found.
int runOnKeyboard(const CommandRun& run);

// The client made, then the three in turn.
int runCommand(const Invocation& call, const ToolContext& tool);

} // namespace kelvkb
