// The reactive lighting behind the keyboard hook: a key-down lights the positions under
// the key once (repeats do nothing), a key-up switches them off. Works on a plain copy of
// the low-level event so it runs and is tested without Windows.
#pragma once

#include "kblight/keyhook/core/KeyLightOutput.h"

#include <cstdint>

namespace kblight {

enum class KeyTransition { Down, Up, Other };

// The fields of a low-level keyboard event; flags bit 0 is the extended-key flag.
struct KeyEvent {
    std::uint32_t code;
    std::uint32_t scanCode;
    std::uint32_t flags;
    std::uint32_t time;
    std::uintptr_t extraInfo;
};

constexpr std::uint32_t kUntouchedKeyCode = 0xFF;

class KeyHandler {
public:
    // lastKeyDown is the library's LastKeyDown: the (translated) code of the last key-down
    // handled, 0 after every key-up.
    KeyHandler(KeyLightOutput& output, std::uint32_t& lastKeyDown)
        : m_output(output), m_lastKeyDown(lastKeyDown) {}

    // Handles one event; the translated key code is written back into it.
    void handle(KeyTransition transition, KeyEvent& event);

    std::uint32_t lastKeyDown() const { return m_lastKeyDown; }

private:
    void lightKey(std::uint32_t code, std::uint8_t state);

    KeyLightOutput& m_output;
    std::uint32_t& m_lastKeyDown;
};

} // namespace kblight
