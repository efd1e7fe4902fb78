// Runs one kelvkb command line against a lighting client: data to out, messages to err,
// and the exit code (ExitCode.h) as the result.
#pragma once

#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/StopSignal.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvkb {

// The client of the real keyboard, or of the emulated one with its transcript going to
// transcript. None, with error set, when the library cannot be had.
using ClientFactory = std::function<std::unique_ptr<LightingClient>(
    bool emulate, std::ostream& transcript, std::string& error)>;

int runInvocation(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop);

// The whole program after main(): parsing, help, the client, the command.
int runKelvkb(const std::vector<std::string>& arguments, const ClientFactory& makeClient,
              std::ostream& out, std::ostream& err, StopSignal& stop);

} // namespace kelvkb
