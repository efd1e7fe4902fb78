// The lighting library: its one state, the transport to the controller, and the lifecycle
// of the library and of its effect thread. The exported functions are thin wrappers over
// one process-wide instance; tests build their own over the emulated controller.
#pragma once

#include "kblight/core/CommandResults.h"
#include "kblight/core/EffectProc.h"
#include "kblight/core/EffectThread.h"
#include "kblight/core/HidBackend.h"
#include "kblight/core/HidTransport.h"
#include "kblight/core/LibraryState.h"
#include "kblight/core/RowGate.h"
#include "kblight/core/Sleeper.h"

#include <cstdint>

namespace kblight {

constexpr int kInitialControllerFound = KELVKB_CONTROLLER_FOUND;
constexpr int kInitialNoController = KELVKB_CONTROLLER_NOT_FOUND;

constexpr int kSuspendAttempts = 10;
// How long the unload waits for a running effect to finish its frame.
constexpr std::uint32_t kUnloadWaitLimitMs = 2000;

// What the library runs on: the HID backend, the pauses, the threads and the effects.
struct LibraryPlatform {
    HidBackend& backend;
    Sleeper& sleeper;
    ThreadLauncher& threads;
    EffectTable effects;
};

class Library {
public:
    explicit Library(const LibraryPlatform& platform);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    LibraryState& state() { return m_state; }
    HidTransport& transport() { return m_transport; }
    RowGate& rows() { return m_rows; }
    Sleeper& sleeper() { return m_sleeper; }

    bool deviceReady() const { return m_state.DeviceReady != 0; }

    // KELVDLL_InitialDLL: 1 when the controller was found, -2 when not.
    int InitialDLL();
    // KELVDLL_DestroyDLL: stops the effect and releases its colours; returns 240.
    int DestroyDLL();
    // KELVDLL_GetMEKBTYPE: KeyboardType, without device access.
    int GetMEKBTYPE() const { return m_transport.record().KeyboardType; }

    // Clears the run flag of an existing effect thread, waits for its end and releases it.
    void StopEffectThread();
    // Starts the effect thread on EffectMode; false when no thread could be started.
    bool StartEffectThread();
    // Suspends an existing effect thread between two rows; true when it is now suspended,
    // and only then must ResumeEffectThread follow.
    bool SuspendEffectThread();
    void ResumeEffectThread();

    // One row of the effect thread, through the row gate.
    TransportResult StreamRow(std::uint8_t row, const std::uint8_t* bytes);

    // The process detach: like DestroyDLL, but the wait for a running effect is bounded and
    // skipped when the process ends (its other threads are gone then).
    void DestroyAtUnload(bool processTerminating);

private:
    class EffectHostOnLibrary;

    int runEffectThread();

    Sleeper& m_sleeper;
    ThreadLauncher& m_threads;
    const EffectTable m_effects;
    HidTransport m_transport;
    RowGate m_rows;
    LibraryState m_state;
    std::unique_ptr<EffectHost> m_effectHost;
};

} // namespace kblight
