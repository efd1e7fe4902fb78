// The lighting library's core in this process, over a HID backend: the client of kelvkb
// on Linux and of --emulate everywhere. Its frames are counted on their way to the
// backend, so an effect can end after an exact number of them.
#pragma once

#include "kelvkb/core/FrameCounter.h"
#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/ObservedBackend.h"

#include "kblight/core/Library.h"
#include "kblight/core/StdThreadLauncher.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kelvkb {

class LibraryClient : public LightingClient {
public:
    LibraryClient(kblight::HidBackend& backend, kblight::Sleeper& sleeper);

    std::string systemError() override { return {}; }
    AccessProblem accessProblem() override { return AccessProblem::None; }
    bool countsFrames() const override { return true; }
    void limitFrames(std::optional<std::uint64_t> frames) override;
    EffectEnd awaitEffect(StopSignal& stop) override;
    kblight::KeyEventSink* reactiveKeys() override;

#define KELVKB_LIBRARY_EXPORT(result, name, parameters, arguments, failure, work)                  \
    result name parameters override;
    KBLIGHT_EXPORTS(KELVKB_LIBRARY_EXPORT)
#undef KELVKB_LIBRARY_EXPORT

private:
    // No system hook here: the library's key handler is handed to react, which feeds it
    // the keyboard's input events.
    class HandedKeyHooks : public kblight::KeyHookSystem {
    public:
        std::unique_ptr<kblight::InstalledKeyHook>
        install(std::unique_ptr<kblight::KeyEventSink> sink) override;
        kblight::KeyEventSink* sink() const { return m_sink; }

    private:
        kblight::KeyEventSink* m_sink = nullptr;
    };

    FrameCounter m_frames;
    ObservedBackend m_counted;
    kblight::StdThreadLauncher m_threads;
    HandedKeyHooks m_hooks;
    // Last: its effect thread ends before the parts it uses go.
    kblight::Library m_library;
};

} // namespace kelvkb
