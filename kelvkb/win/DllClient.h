// kelvkb.exe's client: the shipped KELVKB_DLL.dll from kelvkb.exe's own folder, loaded at
// run time and bound by export name as any client binds it. After a failing export the
// library leaves the failing system call's error as the thread's last error; the client
// keeps it for the message.
#pragma once

#include "kelvkb/core/LightingClient.h"

#include "common/win/UniqueHandle.h"

#include <memory>
#include <string>

namespace kelvkb {

class DllClient : public LightingClient {
public:
    // None, with error set, when the library file or one of its exports is missing.
    static std::unique_ptr<DllClient> load(std::string& error);

    std::string systemError() override;
    // The library opens the keyboard with no access rights; nothing to tell apart here.
    AccessProblem accessProblem() override { return AccessProblem::None; }
    // The library does not tell how many frames it has streamed.
    bool countsFrames() const override { return false; }
    void limitFrames(std::optional<std::uint64_t>) override {}
    EffectEnd awaitEffect(StopSignal& stop) override;
    // The library's own hook lights the keys of a reactive mode.
    kblight::KeyEventSink* reactiveKeys() override { return nullptr; }

    struct Exports;
    DllClient(win::UniqueModule module, std::unique_ptr<Exports> exports);
    ~DllClient() override;

#define KELVKB_DLL_EXPORT(result, name, parameters, arguments, failure, work)                      \
    result name parameters override;
    KBLIGHT_EXPORTS(KELVKB_DLL_EXPORT)
#undef KELVKB_DLL_EXPORT

private:
    // call(function)(arguments): calls one export with the thread's last error cleared, and
    // keeps the error it left.
    template <typename Function> auto call(Function function);

    win::UniqueModule m_module;
    std::unique_ptr<Exports> m_exports;
    unsigned long m_lastError = 0;
};

} // namespace kelvkb
