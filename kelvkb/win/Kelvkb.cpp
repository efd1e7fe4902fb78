// kelvkb.exe: the keyboard's lighting from a command line, over the shipped KELVKB_DLL.dll
// beside it (with --emulate over the library's core and the emulated keyboard in this
// process). Ctrl+C during an effect stops it after its frame. The last profile applied is
// recorded in the user's local application data.
#include "kelvkb/core/EmulatedClient.h"
#include "kelvkb/core/Program.h"
#include "kelvkb/win/ConsoleStop.h"
#include "kelvkb/win/DllClient.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    static kelvkb::StopSignal stop;
    kelvkb::stopOnConsoleControl(stop);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    kelvkb::StateEnvironment state;
    if (const char* local = std::getenv("LOCALAPPDATA")) {
        state.given = std::string(local) + "\\kelvkb";
    }
    if (const char* emulated = std::getenv("KELVKB_EMULATE_STATE_DIRECTORY")) {
        state.emulated = emulated;
    }
    const kelvkb::ToolContext tool{
        [](bool emulate, std::ostream& transcript,
           std::string& error) -> std::unique_ptr<kelvkb::LightingClient> {
            if (emulate) {
                return kelvkb::makeEmulatedClient(transcript);
            }
            return kelvkb::DllClient::load(error);
        },
        std::cout, std::cerr, stop, state};
    return kelvkb::runKelvkb(arguments, tool);
}
