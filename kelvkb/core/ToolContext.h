// What the program is given by the system it runs on: how it makes its lighting client,
// its streams and stop signal, where profiles are recorded, how react reads the keys and
// how serve listens.
#pragma once

#include "kelvkb/core/Invocation.h"
#include "kelvkb/core/KeyEventSource.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ListenAddress.h"
#include "kelvkb/core/StateDirectory.h"
#include "kelvkb/core/StopSignal.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

// serve's sockets over the client, until stopped: an exit code. keys: how the reactive
// modes light typed keys, or none.
using ServeKeyboard =
    std::function<int(const ListenAddress& address, LightingClient& client, const KeyReading* keys,
                      std::ostream& err, StopSignal& stop)>;

struct ToolContext {
    ClientFactory makeClient;
    std::ostream& out;
    std::ostream& err;
    StopSignal& stop;
    // Where apply records the profile and restore finds it.
    StateEnvironment state;
    // What react reads; none where the library hooks the keyboard itself.
    const KeyReading* keys = nullptr;
    // serve's sockets; none where this build has no network server.
    ServeKeyboard serve = nullptr;
};

} // namespace kelvkb
