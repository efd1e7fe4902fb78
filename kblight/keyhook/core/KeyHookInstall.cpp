#include "kblight/keyhook/core/KeyHookInstall.h"

#include "kblight/core/CommandTable.h"

namespace kblight {

namespace {

// CMD_KEY_LIGHT through the transport; a failed send is not reported, the event goes on.
class TransportKeyLightOutput : public KeyLightOutput {
public:
    explicit TransportKeyLightOutput(Library& library) : m_library(library) {}

    void sendKeyLight(std::uint8_t ledIndex, std::uint8_t state) override {
        m_library.transport().SendCommand(keyLightCommand(ledIndex, state));
    }
    void pause(std::uint32_t milliseconds) override { m_library.sleeper().pause(milliseconds); }

private:
    Library& m_library;
};

class LibraryKeyLighting : public KeyEventSink {
public:
    explicit LibraryKeyLighting(Library& library)
        : m_output(library), m_handler(m_output, library.state().LastKeyDown) {}

    void onKeyEvent(KeyTransition transition, KeyEvent& event) override {
        m_handler.handle(transition, event);
    }

private:
    TransportKeyLightOutput m_output;
    KeyHandler m_handler;
};

} // namespace

void installKeyHook(Library& library, KeyHookSystem& system) {
    LibraryState& state = library.state();
    if (state.KeyHook) {
        return;
    }
    state.KeyHook = system.install(std::make_unique<LibraryKeyLighting>(library));
}

} // namespace kblight
