// kelvkb for Linux: the keyboard's lighting from a command line, over the library's core
// and hidapi. Ctrl+C (SIGINT) or SIGTERM during an effect stops it after its frame.
#include "kelvkb/core/CommandRunner.h"
#include "kelvkb/core/EmulatedClient.h"
#include "kelvkb/linux/HidapiClient.h"

#include "kblight/linux/SystemHidapiCalls.h"

#include <csignal>
#include <iostream>

namespace {

kelvkb::StopSignal stopSignal;

extern "C" void onStopSignal(int) {
    stopSignal.request();
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kelvkb::runKelvkb(
        arguments,
        [](bool emulate, std::ostream& transcript,
           std::string&) -> std::unique_ptr<kelvkb::LightingClient> {
            if (emulate) {
                return kelvkb::makeEmulatedClient(transcript);
            }
            // Its hidapi lives as long as the client that uses it.
            struct OwnCalls {
                kblight::SystemHidapiCalls calls;
            };
            class SystemClient : private OwnCalls, public kelvkb::HidapiClient {
            public:
                SystemClient() : HidapiClient(calls) {}
            };
            return std::make_unique<SystemClient>();
        },
        std::cout, std::cerr, stopSignal);
}
