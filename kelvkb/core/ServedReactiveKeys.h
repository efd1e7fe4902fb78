// serve's reactive modes where the system can read the keyboard (Linux): while a client
// has one of them on, with a direction that lets keys react, the built-in keyboard's input
// events go to the library's key handler on a thread of their own, as kelvkb react does;
// another mode ends it, switching off a key still lit. Nothing of the typing is kept.
#pragma once

#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/StopSignal.h"
#include "kelvkb/core/ToolContext.h"

#include <memory>
#include <ostream>
#include <thread>

namespace kelvkb {

class ServedReactiveKeys {
public:
    // messages: what could not be read, for the user.
    ServedReactiveKeys(const KeyReading& reading, LightingClient& client, std::ostream& messages)
        : m_reading(reading), m_client(client), m_messages(messages) {}
    ~ServedReactiveKeys() { stop(); }
    ServedReactiveKeys(const ServedReactiveKeys&) = delete;
    ServedReactiveKeys& operator=(const ServedReactiveKeys&) = delete;

    // Reads the keyboard, unless it does already; false when it cannot be read.
    bool start();
    void stop();

private:
    const KeyReading& m_reading;
    LightingClient& m_client;
    std::ostream& m_messages;
    std::unique_ptr<StopSignal> m_stop;
    std::unique_ptr<KeyEventSource> m_source;
    std::thread m_thread;
};

} // namespace kelvkb
