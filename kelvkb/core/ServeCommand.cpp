#include "kelvkb/core/ServeCommand.h"

#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/ListenAddress.h"

namespace kelvkb {

int runServe(const CommandRun& run) {
    std::string error;
    const std::string& given = run.call.listen;
    const std::optional<ListenAddress> address =
        parseListenAddress(given.empty() ? kDefaultListenAddress : given, error);
    if (!address) {
        run.tool.err << "kelvkb: serve: " << error << "\n";
        return kExitUsage;
    }
    if (!run.tool.serve) {
        run.tool.err << "kelvkb: serve: this build has no network server\n";
        return kExitUsage;
    }
    // --emulate reads no keyboard.
    const KeyReading* keys = run.call.emulate ? nullptr : run.tool.keys;
    return run.tool.serve(*address, run.client, keys, run.tool.err, run.tool.stop);
}

} // namespace kelvkb
