// Runs one kelvkb command line against a lighting client: data to out, messages to err,
// and the exit code (ExitCode.h) as the result.
#pragma once

#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/KeyEventSource.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/StateDirectory.h"
#include "kelvkb/core/StopSignal.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvkb {

// The client of the real keyboard, or of the emulated one with its transcript going to
// transcript. None, with error set, when the library cannot be had.
using ClientFactory = std::function<std::unique_ptr<LightingClient>(
    bool emulate, std::ostream& transcript, std::string& error)>;

// What react reads and how it turns input events into key events: only where the input
// key codes are known (Linux).
struct KeyReading {
    // The keyboard's input events, or with emulate the recording --events names; none,
    // with error set, when there are none.
    std::function<std::unique_ptr<KeyEventSource>(const ReactArguments& arguments, bool emulate,
                                                  std::string& error)>
        open;
    std::function<void(KeyEventSource& source, kblight::KeyEventSink& keys, const StopSignal& stop)>
        react;
};

// serve's sockets over the client: an exit code.
using ServeKeyboard = std::function<int(const ListenAddress& address, LightingClient& client,
                                        std::ostream& err, StopSignal& stop)>;

// What the program is given by the system it runs on.
struct ToolContext {
    ClientFactory makeClient;
    std::ostream& out;
    std::ostream& err;
    StopSignal& stop;
    // Where apply records the profile and restore finds it.
    StateEnvironment state;
    // What react reads; none where the library hooks the keyboard itself.
    const KeyReading* keys = nullptr;
    // serve's sockets.
    ServeKeyboard serve = nullptr;
};

// A usage error that only the client shows (a frame count it cannot keep), told on err
// before the keyboard is looked for.
bool clientRefuses(const Invocation& call, LightingClient& client, std::ostream& err);
// Looks for the keyboard: kExitDone, or the exit code of its absence after its message.
int findKeyboard(const Invocation& call, LightingClient& client, std::ostream& out,
                 std::ostream& err);
// One command on the keyboard found.
int runOnKeyboard(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop, const KeyReading* keys = nullptr);
// The three in turn.
int runInvocation(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop, const KeyReading* keys = nullptr);

// The whole program after main(): parsing, help, the client, the command, and whether
// its output could be written.
int runKelvkb(const std::vector<std::string>& arguments, const ToolContext& tool);

} // namespace kelvkb
