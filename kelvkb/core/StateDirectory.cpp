#include "kelvkb/core/StateDirectory.h"

namespace kelvkb {

namespace {
const char kSystemState[] = "/var/lib/kelvkb";
}

StateDirectory chooseStateDirectory(const StateEnvironment& environment, bool emulate) {
    if (emulate) {
        if (!environment.emulated.empty()) {
            return {environment.emulated, {}};
        }
        return {std::nullopt, "--emulate records only in $KELVKB_EMULATE_STATE_DIRECTORY, "
                              "which is not set"};
    }
    if (!environment.given.empty() && (!environment.root || environment.underSystemd)) {
        return {environment.given, {}};
    }
    if (environment.root) {
        return {kSystemState, {}};
    }
    // XDG's base-directory rules ignore a relative $XDG_STATE_HOME.
    if (environment.xdgStateHome.rfind('/', 0) == 0) {
        return {environment.xdgStateHome + "/kelvkb", {}};
    }
    if (environment.home.rfind('/', 0) == 0) {
        return {environment.home + "/.local/state/kelvkb", {}};
    }
    return {std::nullopt, "no folder to record it in: neither XDG_STATE_HOME nor HOME is an "
                          "absolute path"};
}

} // namespace kelvkb
