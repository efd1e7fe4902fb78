// kelvkb for Linux: the keyboard's lighting from a command line, over the library's core
// and hidapi. Ctrl+C (SIGINT), SIGTERM (a service stopped, the system going to sleep) or
// SIGHUP (the terminal closed) during an effect stops it after its frame, and ends react.
#include "kelvkb/core/EmulatedClient.h"
#include "kelvkb/core/Program.h"
#include "kelvkb/core/ReactLoop.h"
#include "kelvkb/linux/EvdevKeyboard.h"
#include "kelvkb/linux/EventRecordingFile.h"
#include "kelvkb/linux/HidapiClient.h"

#include "kblight/linux/SystemHidapiCalls.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

kelvkb::StopSignal stopSignal;

extern "C" void onStopSignal(int) {
    stopSignal.request();
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

kelvkb::StateEnvironment stateEnvironment() {
    kelvkb::StateEnvironment state;
    // systemd gives a service with StateDirectory= its folders, separated by ':'.
    const std::string given = environment("STATE_DIRECTORY");
    state.given = given.substr(0, given.find(':'));
    state.root = geteuid() == 0;
    state.xdgStateHome = environment("XDG_STATE_HOME");
    state.home = environment("HOME");
    // systemd sets it in the environment of each service it runs.
    state.underSystemd = !environment("INVOCATION_ID").empty();
    state.emulated = environment("KELVKB_EMULATE_STATE_DIRECTORY");
    return state;
}

// --emulate plays a recording only: its transcript names the keys.
std::unique_ptr<kelvkb::KeyEventSource> openKeys(const kelvkb::ReactArguments& arguments,
                                                 bool emulate, std::string& error) {
    if (emulate) {
        return kelvkb::readEventRecording(arguments.events, error);
    }
    return kelvkb::EvdevKeyboard::open(arguments.input, error);
}

} // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const kelvkb::KeyReading keys{openKeys, kelvkb::reactToKeys};
    const kelvkb::ToolContext tool{[](bool emulate, std::ostream& transcript,
                                      std::string&) -> std::unique_ptr<kelvkb::LightingClient> {
                                       if (emulate) {
                                           return kelvkb::makeEmulatedClient(transcript);
                                       }
                                       // Its hidapi lives as long as the client that uses it.
                                       struct OwnCalls {
                                           kblight::SystemHidapiCalls calls;
                                       };
                                       class SystemClient : private OwnCalls,
                                                            public kelvkb::HidapiClient {
                                       public:
                                           SystemClient() : HidapiClient(calls) {}
                                       };
                                       return std::make_unique<SystemClient>();
                                   },
                                   std::cout,
                                   std::cerr,
                                   stopSignal,
                                   stateEnvironment(),
                                   &keys};
    return kelvkb::runKelvkb(arguments, tool);
}
