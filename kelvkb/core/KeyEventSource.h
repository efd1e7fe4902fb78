// Where react reads the keyboard's input events: the live keyboard through libevdev, or a
// recording for --emulate and tests. The events are the kernel's own records.
#pragma once

#include "kelvkb/core/StopSignal.h"

#include <cstdint>
#include <string>

namespace kelvkb {

// type EV_KEY: code a KEY_* code, value 0 release, 1 press, 2 auto-repeat.
struct InputEvent {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
};

enum class SourceNext {
    Event,
    // The keyboard went away (a suspend, an unplug); the source looks for it again itself
    // and goes on with its events when it is back.
    Vanished,
    // A stop was requested, or the recording is over.
    Ended,
};

class KeyEventSource {
public:
    virtual ~KeyEventSource() = default;

    // Waits for the next event, or for stop.
    virtual SourceNext next(InputEvent& event, const StopSignal& stop) = 0;
    // Whether the keyboard's Num Lock light is on now.
    virtual bool numLock() const = 0;
    // Which keyboard it reads, for the user.
    virtual std::string description() const = 0;
};

} // namespace kelvkb
