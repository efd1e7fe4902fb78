#include "kelvkb/core/CommandRun.h"

#include "kelvkb/core/ExitCode.h"

namespace kelvkb {

int CommandRun::failed(const char* what, int result) const {
    tool.err << "kelvkb: " << what << ": the keyboard failed (library result " << result << ")\n";
    tellSystemError();
    return kExitDeviceFailed;
}

int CommandRun::done(const char* what, int result) const {
    return result == KELVKB_DONE ? kExitDone : failed(what, result);
}

int CommandRun::currentMode(LightingMode& m) const {
    return client.GET_LED_Type(&m.target, &m.mode, &m.speed, &m.brightness, &m.colour,
                               &m.direction);
}

void CommandRun::tellSystemError() const {
    const std::string system = client.systemError();
    if (!system.empty()) {
        tool.err << "kelvkb: " << system << "\n";
    }
}

} // namespace kelvkb
