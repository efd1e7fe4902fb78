#include "kblight/core/Library.h"

#include "kblight/core/CommandTable.h"

namespace kblight {

// What a running effect sees of the library.
class Library::EffectHostOnLibrary : public EffectHost {
public:
    explicit EffectHostOnLibrary(Library& library) : m_library(library) {}

    bool running() const override { return m_library.m_state.EffectRunning.load() != 0; }
    std::uint8_t speed() const override { return m_library.m_state.EffectSpeed.load(); }
    std::uint8_t variant() const override { return m_library.m_state.EffectVariant.load(); }
    std::uint8_t lastRow() const override { return m_library.m_state.LastRow.load(); }
    EffectPalette colours() const override {
        EffectPalette black;
        black.fill(kBlack);
        return m_library.m_state.EffectColours.get().value_or(black);
    }
    void releaseColours() override { m_library.m_state.EffectColours.release(); }
    bool sendRow(std::uint8_t row, const std::uint8_t* bytes) override {
        return m_library.StreamRow(row, bytes) == TransportResult::Done;
    }

private:
    Library& m_library;
};

Library::Library(const LibraryPlatform& platform)
    : m_sleeper(platform.sleeper), m_threads(platform.threads), m_effects(platform.effects),
      m_transport(platform.backend, platform.sleeper), m_rows(platform.sleeper),
      m_effectHost(std::make_unique<EffectHostOnLibrary>(*this)) {}

Library::~Library() {
    // The thread uses the members below; it must be gone before they are.
    m_state.EffectRunning.store(0);
    m_state.EffectThread.reset();
}

// Also the library file's load-time discovery, under the loader lock (see DllMain): at
// load there is no effect thread, so the stop below has nothing to wait for there.
int Library::InitialDLL() {
    m_state.DeviceReady = 0;
    // A running effect ends after its frame. Waiting for that end keeps the old thread from
    // streaming through a device record that discovery is rewriting, and from running
    // beside the next effect thread; its handle is released here.
    StopEffectThread();
    m_state.EffectRunning.store(0);
    m_state.LastRow.store(0);
    m_state.CapturedRequest = nullptr;
    DeviceRecord& record = m_transport.record();
    record.InputReportLength = 0;
    record.OutputReportLength = 0;
    record.FeatureReportLength = 0;
    record.VendorId = kControllerVendorId;
    record.ProductId = kControllerProductId;
    m_state.WelcomeColourCache.reset();

    if (!m_transport.DiscoverDevice()) {
        return kInitialNoController;
    }
    m_state.DeviceReady = 1;
    return kInitialControllerFound;
}

int Library::DestroyDLL() {
    StopEffectThread();
    m_state.EffectColours.release();
    m_state.CapturedRequest = nullptr;
    return kDone;
}

void Library::StopEffectThread() {
    if (!m_state.EffectThread) {
        return;
    }
    m_state.EffectRunning.store(0);
    m_state.EffectThread->wait();
    m_state.EffectThread.reset();
}

bool Library::StartEffectThread() {
    m_state.EffectThread = m_threads.launch([this] { return runEffectThread(); });
    return m_state.EffectThread != nullptr;
}

int Library::runEffectThread() {
    return EffectProc(m_state.EffectMode.load(), m_effects, *m_effectHost, m_state.frames);
}

bool Library::SuspendEffectThread() {
    if (!m_state.EffectThread) {
        return false;
    }
    // A thread caught inside a device exchange could hold a lock that the commands sent
    // meanwhile need; it is suspended only between two rows.
    if (m_rows.holdRows()) {
        for (int attempt = 0; attempt < kSuspendAttempts; ++attempt) {
            if (m_state.EffectThread->suspend()) {
                return true;
            }
        }
    }
    m_rows.releaseRows();
    return false;
}

void Library::ResumeEffectThread() {
    m_state.EffectThread->resume();
    m_rows.releaseRows();
}

TransportResult Library::StreamRow(std::uint8_t row, const std::uint8_t* bytes) {
    const RowGate::RowScope inFlight(m_rows);
    return m_transport.SendRowData(rowDataCommand(row), bytes);
}

void Library::DestroyAtUnload(bool processTerminating) {
    m_state.EffectRunning.store(0);
    if (m_state.EffectThread) {
        const bool finished =
            !processTerminating && m_state.EffectThread->waitUntilFinished(kUnloadWaitLimitMs);
        m_state.EffectThread.reset();
        if (!finished) {
            // The thread may still be reading the colours; they stay.
            return;
        }
    }
    m_state.EffectColours.release();
    m_state.CapturedRequest = nullptr;
}

} // namespace kblight
