// One run of kelvkb's whole program in the test process, with the client the test makes:
// its exit code and what it wrote to standard output and standard error.
#pragma once

#include "kelvkb/core/CommandRunner.h"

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

// makeClient(emulate, transcript) gives the client for the run.
inline ToolRun
runTool(const std::vector<std::string>& arguments,
        const std::function<std::unique_ptr<LightingClient>(bool, std::ostream&)>& makeClient,
        StopSignal& stop) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runKelvkb(
        arguments,
        [&](bool emulate, std::ostream& transcript, std::string&) {
            return makeClient(emulate, transcript);
        },
        out, err, stop);
    return {code, out.str(), err.str()};
}

} // namespace kelvkb::test
