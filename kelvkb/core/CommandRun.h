// What a command's run function works with once the keyboard is found: the command line,
// the keyboard's client and the program's context, and the messages of a library result
// that is not KELVKB_DONE.
#pragma once

#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/KeyboardInfo.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ToolContext.h"

namespace kelvkb {

struct CommandRun {
    const Invocation& call;
    LightingClient& client;
    // Data to tool.out, messages to tool.err.
    const ToolContext& tool;

    // "kelvkb: WHAT: the keyboard failed (library result N)" with the system's account:
    // kExitDeviceFailed.
    int failed(const char* what, int result) const;
    // kExitDone for KELVKB_DONE, else failed().
    int done(const char* what, int result) const;
    // The keyboard's current lighting mode into mode: the library's result.
    int currentMode(LightingMode& mode) const;
    // The system's account of the last failing call, when it gave one.
    void tellSystemError() const;
};

} // namespace kelvkb
