#include "kelvkb/core/Program.h"

#include "kelvkb/core/CommandLine.h"
#include "kelvkb/core/CommandRunner.h"
#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/HelpText.h"
#include "kelvkb/core/ProfileRunner.h"

namespace kelvkb {

namespace {

int runParsed(const Invocation& call, const ToolContext& tool) {
    if (call.help) {
        tool.out << (call.command ? commandHelp(*call.command) : toolHelp());
        return kExitDone;
    }
    if (call.version) {
        tool.out << versionText();
        return kExitDone;
    }
    return runsProfile(*call.command) ? runProfileCommand(call, tool) : runCommand(call, tool);
}

} // namespace

int runKelvkb(const std::vector<std::string>& arguments, const ToolContext& tool) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.invocation) {
        tool.err << "kelvkb: " << parsed.error << "\n";
        return kExitUsage;
    }
    const int code = runParsed(*parsed.invocation, tool);
    // Output lost (a full disk, a closed pipe) is a failure, not success.
    if (!tool.out.flush()) {
        tool.err << "kelvkb: the output could not be written\n";
        return code == kExitDone ? kExitDeviceFailed : code;
    }
    return code;
}

} // namespace kelvkb
