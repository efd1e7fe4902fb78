#include "kelvkb/core/ServedReactiveKeys.h"

namespace kelvkb {

bool ServedReactiveKeys::start() {
    if (m_thread.joinable()) {
        return true;
    }
    kblight::KeyEventSink* keys = m_client.reactiveKeys();
    std::string error;
    // The built-in keyboard, as react reads it without --input.
    m_source = keys ? m_reading.open(ReactArguments{}, false, error) : nullptr;
    if (!m_source) {
        m_messages << std::string("kelvkb: serve: the reactive mode lights no typed keys: ") +
                          (keys ? error : "the library hooks the keyboard itself") + "\n"
                   << std::flush;
        return false;
    }
    m_messages << std::string("kelvkb: serve: keys light as they are typed on ") +
                      m_source->description() + "\n"
               << std::flush;
    m_stop = std::make_unique<StopSignal>();
    m_thread = std::thread([this, keys] { m_reading.react(*m_source, *keys, *m_stop); });
    return true;
}

void ServedReactiveKeys::stop() {
    if (!m_thread.joinable()) {
        return;
    }
    m_stop->request();
    m_thread.join();
    m_source.reset();
}

} // namespace kelvkb
