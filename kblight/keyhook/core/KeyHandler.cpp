#include "kblight/keyhook/core/KeyHandler.h"

#include "kblight/keyhook/core/KeyLedTable.h"
#include "kblight/keyhook/core/KeyTranslation.h"

namespace kblight {

namespace {
constexpr std::uint32_t kExtendedFlag = 0x01;
}

void KeyHandler::handle(KeyTransition transition, KeyEvent& event) {
    if (event.code == kUntouchedKeyCode) {
        return;
    }
    event.code = translateKeyCode(event.code, (event.flags & kExtendedFlag) != 0);
    switch (transition) {
    case KeyTransition::Down:
        if (event.code != m_lastKeyDown) {
            lightKey(event.code, kKeyLightOn);
            m_lastKeyDown = event.code;
        }
        break;
    case KeyTransition::Up:
        lightKey(event.code, kKeyLightOff);
        m_lastKeyDown = 0;
        break;
    case KeyTransition::Other:
        break;
    }
}

// Runs inside the system's hook call, which holds the keyboard event until the callback
// returns: each lit position costs one device exchange and a 10 ms pause, so a key on one
// position is delayed by about 10 ms and the space bar (three positions) by about 30 ms.
void KeyHandler::lightKey(std::uint32_t code, std::uint8_t state) {
    const auto low = static_cast<std::uint8_t>(code & 0xFF);
    for (std::size_t i = 0; i < KeyLedTable.size(); ++i) {
        if (KeyLedTable[i].code != 0 && KeyLedTable[i].code == low) {
            m_output.sendKeyLight(static_cast<std::uint8_t>(i + 1), state);
            m_output.pause(kKeyLightPauseMs);
        }
    }
}

} // namespace kblight
