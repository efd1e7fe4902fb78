#include "kelvkb/core/LibraryClient.h"

#include "kblight/core/LightingCommands.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/keyhook/core/KeyHookInstall.h"
#include "kblight/requests/core/LightingRequests.h"

namespace kelvkb {

LibraryClient::LibraryClient(kblight::HidBackend& backend, kblight::Sleeper& sleeper)
    : m_counted(backend, m_frames),
      m_library({m_counted, sleeper, m_threads, kblight::softwareEffectTable()}) {}

// Each export's work on this client's library and key hooks, as the exported function
// does it on the process's.
#define KELVKB_LIBRARY_EXPORT(result, name, parameters, arguments, failure, work)                  \
    result LibraryClient::name parameters {                                                        \
        [[maybe_unused]] kblight::Library& library = m_library;                                    \
        [[maybe_unused]] kblight::KeyHookSystem& keyHooks = m_hooks;                               \
        return work;                                                                               \
    }
KBLIGHT_EXPORTS(KELVKB_LIBRARY_EXPORT)
#undef KELVKB_LIBRARY_EXPORT

void LibraryClient::limitFrames(std::optional<std::uint64_t> frames) {
    // Runs on the effect thread inside the last row's transfer, before the effect looks at
    // its run flag: it ends after exactly this frame.
    m_frames.arm(kblight::kFrameLastRow, frames,
                 [this] { m_library.state().EffectRunning.store(0); });
}

namespace {

// Owns the handler as the library's KeyHook; nothing to remove.
class HandedKeyHook : public kblight::InstalledKeyHook {
public:
    explicit HandedKeyHook(std::unique_ptr<kblight::KeyEventSink> sink) : m_sink(std::move(sink)) {}

private:
    std::unique_ptr<kblight::KeyEventSink> m_sink;
};

} // namespace

std::unique_ptr<kblight::InstalledKeyHook>
LibraryClient::HandedKeyHooks::install(std::unique_ptr<kblight::KeyEventSink> sink) {
    m_sink = sink.get();
    return std::make_unique<HandedKeyHook>(std::move(sink));
}

kblight::KeyEventSink* LibraryClient::reactiveKeys() {
    kblight::installKeyHook(m_library, m_hooks);
    return m_hooks.sink();
}

EffectEnd LibraryClient::awaitEffect(StopSignal& stop) {
    EffectEnd end = EffectEnd::Stopped;
    stop.waitUntil([&] {
        if (m_frames.failed()) {
            end = EffectEnd::DeviceFailed;
            return true;
        }
        if (m_frames.limitReached()) {
            end = EffectEnd::FramesSent;
            return true;
        }
        return false;
    });
    // Nothing that streams after the wait is counted: the caller stops the effect next.
    m_frames.disarm();
    return end;
}

} // namespace kelvkb
