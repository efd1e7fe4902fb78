#include "kelvkb/core/CommandRunner.h"

#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/KeyboardInfo.h"

namespace kelvkb {

namespace {

int notFound(const CommandRun& run) {
    switch (run.client.accessProblem()) {
    case AccessProblem::NoPermission:
        run.tool.err << "kelvkb: keyboard found but no permission to open it (install the udev "
                        "rule 70-kelvkb.rules, see the README)\n";
        return kExitDeviceFailed;
    case AccessProblem::Busy:
        run.tool.err
            << "kelvkb: keyboard found but the device is busy (another program holds it)\n";
        return kExitDeviceFailed;
    case AccessProblem::None:
        break;
    }
    run.tool.err << "kelvkb: no keyboard found\n";
    run.tellSystemError();
    return kExitNoKeyboard;
}

} // namespace

bool clientRefuses(const Invocation& call, LightingClient& client, std::ostream& err) {
    if (*call.command == Command::Effect && call.effect.frames && !client.countsFrames()) {
        err << "kelvkb: effect: --frames: the library does not tell how many frames it has "
               "streamed; stop the effect with Ctrl+C (or count them with --emulate)\n";
        return true;
    }
    return false;
}

int findKeyboard(const CommandRun& run) {
    if (run.client.InitialDLL() == KELVKB_CONTROLLER_FOUND) {
        return kExitDone;
    }
    if (*run.call.command == Command::Info) {
        run.tool.out << (run.call.json ? infoJson({}) : infoText({}));
    }
    return notFound(run);
}

int runOnKeyboard(const CommandRun& run) {
    // apply and restore have none: they run a profile, whose lines are other commands.
    const auto command = definitionOf(*run.call.command).run;
    return command ? command(run) : kExitUsage;
}

int runCommand(const Invocation& call, const ToolContext& tool) {
    std::string error;
    // Standard output holds a JSON document alone; the transcript goes beside it.
    std::ostream& transcript = call.json ? tool.err : tool.out;
    const std::unique_ptr<LightingClient> client = tool.makeClient(call.emulate, transcript, error);
    if (!client) {
        tool.err << "kelvkb: " << error << "\n";
        return kExitDeviceFailed;
    }
    if (clientRefuses(call, *client, tool.err)) {
        return kExitUsage;
    }
    const CommandRun run{call, *client, tool};
    if (!definitionOf(*call.command).findsKeyboard) {
        return runOnKeyboard(run);
    }
    const int found = findKeyboard(run);
    return found != kExitDone ? found : runOnKeyboard(run);
}

} // namespace kelvkb
