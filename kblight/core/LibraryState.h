// The library-wide state every export shares. One instance per process, owned by the
// Library; the effect thread reads the effect fields while the client thread writes them,
// hence the atomics.
#pragma once

#include "kblight/core/EffectColourStore.h"
#include "kblight/core/EffectFrameBuffers.h"
#include "kblight/core/EffectThread.h"
#include "kblight/core/LightingRanges.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

struct LightingRequest;

namespace kblight {

struct ColourTriple {
    std::uint8_t first;
    std::uint8_t second;
    std::uint8_t third;

    bool operator==(const ColourTriple& other) const {
        return first == other.first && second == other.second && third == other.third;
    }
};

using WelcomeColours = std::array<ColourTriple, kWelcomeZoneCount>;

// An installed keyboard hook; the platform side owns the system's hook handle.
class InstalledKeyHook {
public:
    virtual ~InstalledKeyHook() = default;
};

struct LibraryState {
    // 1 after an initialisation that found the controller; most exports refuse work while 0.
    std::int32_t DeviceReady = 0;

    // The worker streaming a software effect; at most one exists.
    std::unique_ptr<EffectWorker> EffectThread;
    // The effect thread keeps producing frames while this is not 0.
    std::atomic<std::uint8_t> EffectRunning{0};
    std::atomic<std::uint8_t> EffectMode{0};
    std::atomic<std::uint8_t> EffectSpeed{0};
    std::atomic<std::uint8_t> EffectVariant{0};
    // Index of the last row streamed per frame.
    std::atomic<std::uint8_t> LastRow{0};
    EffectColourStore EffectColours;

    // The welcome colours last applied; none counts as unset and never matches.
    std::optional<WelcomeColours> WelcomeColourCache;

    // The caller's request last captured; not owned.
    LightingRequest* CapturedRequest = nullptr;

    std::unique_ptr<InstalledKeyHook> KeyHook;
    std::uint32_t LastKeyDown = 0;

    // Images kept between effect runs for the life of the process.
    EffectFrameBuffers frames;
};

} // namespace kblight
