// What kelvkb needs of the lighting library: its exports, with the library's own arguments
// and results, and what it can learn beyond them. On Windows this is the shipped
// KELVKB_DLL.dll bound at run time; elsewhere, and with --emulate, the library's core in
// this process.
#pragma once

#include "kelvkb/core/StopSignal.h"

#include "kblight/exports/ExportList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kblight {
class KeyEventSink;
}

namespace kelvkb {

// Why a keyboard that is present could not be taken.
enum class AccessProblem { None, NoPermission, Busy };

// How the wait for a running effect ended.
enum class EffectEnd { Stopped, FramesSent, DeviceFailed };

class LightingClient {
public:
    virtual ~LightingClient() = default;

    // One method per export of the library (kblight/exports/ExportList.h), named as the
    // export without its KELVDLL_ prefix, with its parameters and results:
    // InitialDLL(), SetBacklight(level), Set_Row_LED(run, mode, speed, colours, variant), ...
#define KELVKB_CLIENT_EXPORT(result, name, parameters, arguments, failure, work)                   \
    virtual result name parameters = 0;
    KBLIGHT_EXPORTS(KELVKB_CLIENT_EXPORT)
#undef KELVKB_CLIENT_EXPORT

    // The system's account of the last failing call, or empty when it gave none.
    virtual std::string systemError() = 0;
    // After an initialisation that found nothing: whether a keyboard was there after all.
    virtual AccessProblem accessProblem() = 0;
    // Whether the client can count the frames the library streams.
    virtual bool countsFrames() const = 0;
    // Before an effect starts: it is to end after exactly this many frames (none: until
    // stopped). Only when countsFrames().
    virtual void limitFrames(std::optional<std::uint64_t> frames) = 0;
    // Waits while the effect runs: until stop is requested, until its frames have been
    // streamed, or until the device fails.
    virtual EffectEnd awaitEffect(StopSignal& stop) = 0;
    // The library's key handler for key events this program reads, with the library's key
    // table, translation and state; none where the library hooks the keyboard itself.
    virtual kblight::KeyEventSink* reactiveKeys() = 0;
};

} // namespace kelvkb
