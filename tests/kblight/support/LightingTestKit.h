// Library instances over the emulated controller for the lighting tests, a key hook
// system the test plays, and readers for what the keyboard received.
#pragma once

#include "kblight/core/KeyFrame.h"
#include "kblight/core/Library.h"
#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/emulator/EmulatedController.h"
#include "kblight/emulator/InlineThreadLauncher.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kblight::test {

// Each frame transfer is one feature and one output report per row.
constexpr int kTransfersPerRow = 2;
constexpr int kTransfersPerFrame = kTransfersPerRow * kFrameRows;

// A library instance over an emulated controller in its factory state, not initialised,
// its effect thread launched by threads.
struct LibraryOnEmulator {
    explicit LibraryOnEmulator(ThreadLauncher& threads, const EffectTable& effects = {})
        : library({controller, controller.sleeper(), threads, effects}) {}

    // The device goes away after this many more transfers.
    void removeAfterTransfers(int transfers) {
        EmulatedFaults faults;
        faults.removeAfterTransfers = transfers;
        controller.setFaults(faults);
    }
    void removeAfterFrames(int frames) { removeAfterTransfers(frames * kTransfersPerFrame); }

    EmulatedController controller;
    Library library;
};

// Owns the launcher, so it is there before the library that keeps it.
template <class Launcher> struct OwnLauncher { Launcher threads; };

// The library as a client finds it after loading: the software effects, whose thread runs
// at once on the caller's thread unless another launcher is named; initialised, with an
// empty transcript.
template <class Launcher = InlineThreadLauncher>
struct LightingLibrary : OwnLauncher<Launcher>, LibraryOnEmulator {
    LightingLibrary() : LibraryOnEmulator(this->threads, softwareEffectTable()) {
        library.InitialDLL();
        controller.clearTranscript();
    }
};

// Hands the installed sink to the test, which plays the system's hook thread.
class CapturingKeyHooks : public KeyHookSystem {
public:
    int installs = 0;
    bool refuse = false;
    KeyEventSink* sink = nullptr;

    std::unique_ptr<InstalledKeyHook> install(std::unique_ptr<KeyEventSink> s) override {
        ++installs;
        if (refuse) {
            return nullptr;
        }
        sink = s.get();
        return std::make_unique<Hook>(std::move(s));
    }

private:
    class Hook : public InstalledKeyHook {
    public:
        explicit Hook(std::unique_ptr<KeyEventSink> s) : m_sink(std::move(s)) {}

    private:
        std::unique_ptr<KeyEventSink> m_sink;
    };
};

// The rows the keyboard took, in order: the row index of each row-data command and the 63
// bytes of the output report that followed it.
struct StreamedRow {
    std::uint8_t row;
    RowImage bytes;
};

inline std::vector<StreamedRow> streamedRows(const EmulatedController& controller) {
    std::vector<StreamedRow> rows;
    std::optional<std::uint8_t> announced;
    for (const WireEvent& e : controller.transcript()) {
        if (e.kind == WireEvent::Kind::SetFeature) {
            announced.reset();
            if (e.ok && e.bytes.size() > 3 && e.bytes[1] == 0x16) {
                announced = e.bytes[3];
            }
        } else if (e.kind == WireEvent::Kind::Write && announced) {
            if (e.ok && e.transferred == e.bytes.size() && e.bytes.size() >= 65) {
                StreamedRow r{*announced, {}};
                std::copy_n(e.bytes.begin() + 2, kRowBytes, r.bytes.begin());
                rows.push_back(r);
            }
            announced.reset();
        }
    }
    return rows;
}

using Frame = std::vector<RowImage>;

// Complete frames (rows 0 to 5 in order); a trailing part frame is left out.
inline std::vector<Frame> streamedFrames(const EmulatedController& controller) {
    std::vector<Frame> frames;
    Frame current;
    for (const StreamedRow& r : streamedRows(controller)) {
        if (r.row != current.size()) {
            current.clear();
            if (r.row != 0) {
                continue;
            }
        }
        current.push_back(r.bytes);
        if (current.size() == kFrameRows) {
            frames.push_back(current);
            current.clear();
        }
    }
    return frames;
}

// Bounded poll for a condition another thread brings about; the result of the last look.
template <class Condition> bool waitFor(Condition condition, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace kblight::test
