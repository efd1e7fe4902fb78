// One run of kelvkb's whole program in the test process, with the client the test makes:
// its exit code and what it wrote to standard output and standard error.
#pragma once

#include "kelvkb/core/Program.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvkb::test {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// makeClient(emulate, transcript) gives the client for the run; state tells where
// profiles are recorded.
inline ToolRun
runTool(const std::vector<std::string>& arguments,
        const std::function<std::unique_ptr<LightingClient>(bool, std::ostream&)>& makeClient,
        StopSignal& stop, const StateEnvironment& state = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const ToolContext tool{[&](bool emulate, std::ostream& transcript, std::string&) {
                               return makeClient(emulate, transcript);
                           },
                           out, err, stop, state};
    const int code = runKelvkb(arguments, tool);
    return {code, out.str(), err.str()};
}

} // namespace kelvkb::test
