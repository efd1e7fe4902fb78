#include "kelvkb/core/ReactLoop.h"

#include "kblight/keyhook/core/InputKeyMap.h"

#include <linux/input-event-codes.h>

#include <optional>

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
        if (input.value == kKeyReleased) {
            send(kblight::KeyTransition::Up, event);
            m_lastDown.reset();
        } else {
            // A repeat is a key-down again, as the system's repeats are; the handler
            // lights nothing for it.
            send(kblight::KeyTransition::Down, event);
            m_lastDown = event;
        }
    }

    void releaseLastDown() {
        if (m_lastDown) {
            send(kblight::KeyTransition::Up, *m_lastDown);
            m_lastDown.reset();
        }
    }

private:
    // The handler writes its translated code into the event; the kept one stays as read.
    void send(kblight::KeyTransition transition, kblight::KeyEvent event) {
        m_keys.onKeyEvent(transition, event);
    }

    kblight::KeyEventSink& m_keys;
    std::optional<kblight::KeyEvent> m_lastDown;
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
            reactor.releaseLastDown();
            break;
        case SourceNext::Ended:
            reactor.releaseLastDown();
            return;
        }
    }
}

} // namespace kelvkb
