#include "kelvkb/core/ReactCommand.h"

#include "kelvkb/core/ExitCode.h"

#include "kblight/core/CommandTable.h"

namespace kelvkb {

int runReact(const CommandRun& run) {
    const ReactArguments& a = run.call.react;
    const KeyReading* reading = run.tool.keys;
    kblight::KeyEventSink* keys = run.client.reactiveKeys();
    if (reading == nullptr || keys == nullptr) {
        run.tool.err << "kelvkb: react: here the library's own hook lights the keys of a "
                        "reactive mode; set it with kelvkb mode\n";
        return kExitUsage;
    }
    // The keyboard first: without it the lighting stays as it was.
    std::string error;
    const std::unique_ptr<KeyEventSource> source = reading->open(a, run.call.emulate, error);
    if (!source) {
        run.tool.err << "kelvkb: react: " << error << "\n";
        // With --emulate the keyboard is the recording the user named: a fault of the file.
        return run.call.emulate ? kExitUsage : kExitNoKeyboard;
    }
    LightingMode now;
    int result = run.currentMode(now);
    if (result != KELVKB_DONE) {
        return run.failed("react: current lighting mode", result);
    }
    // Direction 0 is the mode without its key reaction.
    const std::uint8_t direction = a.direction.value_or(now.direction != 0 ? now.direction : 1);
    result = run.client.SET_LED_Type(kblight::kTargetCurrent, a.mode, a.speed.value_or(now.speed),
                                     now.brightness, a.colour.value_or(now.colour), direction, 0);
    if (result != KELVKB_DONE) {
        return run.failed("react", result);
    }
    run.tool.err << std::string("kelvkb: react: keys light as they are typed on ") +
                        source->description() + "; SIGINT, SIGTERM or SIGHUP stops\n"
                 << std::flush;
    reading->react(*source, *keys, run.tool.stop);
    return kExitDone;
}

} // namespace kelvkb
