#include "kelvkb/core/ReactLoop.h"

#include "kblight/keyhook/core/InputKeyMap.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kelvkb {

namespace {

constexpr std::int32_t kKeyReleased = 0;
constexpr std::uint32_t kExtendedFlag = 0x01;

class KeyReactor {
public:
    explicit KeyReactor(kblight::KeyEventSink& keys) : m_keys(keys) {}

    void onInput(const InputEvent& input, bool numLock) {
        if (input.type != EV_KEY) {
            return;
        }
        const std::optional<kblight::MappedKey> key = kblight::mapInputKey(input.code, numLock);
        if (!key) {
            return;
        }
        const kblight::KeyEvent event{key->code, 0, key->extended ? kExtendedFlag : 0, 0, 0};
        const auto held = std::find_if(m_down.begin(), m_down.end(),
                                       [&](const auto& down) { return down.first == input.code; });
        if (input.value == kKeyReleased) {
            send(kblight::KeyTransition::Up, event);
            if (held != m_down.end()) {
                m_down.erase(held);
            }
        } else {
            // A repeat is a key-down again, as the system's repeats are; the handler
            // lights nothing for it.
            send(kblight::KeyTransition::Down, event);
            if (held == m_down.end()) {
                m_down.emplace_back(input.code, event);
            }
        }
    }

    // Every key still down, in the order pressed.
    void releaseAllDown() {
        for (const auto& down : m_down) {
            send(kblight::KeyTransition::Up, down.second);
        }
        m_down.clear();
    }

private:
    // The handler writes its translated code into the event; the kept one stays as read.
    void send(kblight::KeyTransition transition, kblight::KeyEvent event) {
        m_keys.onKeyEvent(transition, event);
    }

    kblight::KeyEventSink& m_keys;
    // The input code of each key down and the event that lit it.
    std::vector<std::pair<std::uint16_t, kblight::KeyEvent>> m_down;
};

} // namespace

void reactToKeys(KeyEventSource& source, kblight::KeyEventSink& keys, const StopSignal& stop) {
    KeyReactor reactor(keys);
    for (;;) {
        InputEvent input{};
        switch (source.next(input, stop)) {
        case SourceNext::Event:
            reactor.onInput(input, source.numLock());
            break;
        case SourceNext::Vanished:
            reactor.releaseAllDown();
            break;
        case SourceNext::Ended:
            reactor.releaseAllDown();
            return;
        }
    }
}

} // namespace kelvkb
