// The hook callback's own cost for a key press, beside the pauses it waits by design
// (10 ms per lit position): once with the commands going nowhere, once through the
// transport to the emulated controller with the pauses recorded, not waited.
#include "kblight/core/CommandTable.h"
#include "kblight/core/HidTransport.h"
#include "kblight/emulator/EmulatedController.h"
#include "kblight/keyhook/core/KeyHandler.h"
#include "tests/kblight/support/BenchmarkDiscovery.h"

#include <benchmark/benchmark.h>

namespace kblight {
namespace {

class CountingOutput : public KeyLightOutput {
public:
    std::uint32_t pausedMs = 0;
    void sendKeyLight(std::uint8_t led, std::uint8_t state) override {
        benchmark::DoNotOptimize(led + state);
    }
    void pause(std::uint32_t ms) override { pausedMs += ms; }
};

class TransportOutput : public KeyLightOutput {
public:
    TransportOutput(HidTransport& transport) : m_transport(transport) {}
    std::uint32_t pausedMs = 0;
    void sendKeyLight(std::uint8_t led, std::uint8_t state) override {
        m_transport.SendCommand(keyLightCommand(led, state));
    }
    void pause(std::uint32_t ms) override { pausedMs += ms; }

private:
    HidTransport& m_transport;
};

template <class Output>
void pressAndRelease(benchmark::State& state, Output& output, EmulatedController* controller) {
    std::uint32_t lastKeyDown = 0;
    KeyHandler handler(output, lastKeyDown);
    const auto code = static_cast<std::uint32_t>(state.range(0));
    std::int64_t presses = 0;
    for (auto _ : state) {
        KeyEvent down{code, 0, 0, 0, 0};
        handler.handle(KeyTransition::Down, down);
        KeyEvent up{code, 0, 0, 0, 0};
        handler.handle(KeyTransition::Up, up);
        if (controller != nullptr && ++presses % 512 == 0) {
            controller->clearTranscript();
        }
    }
    // Both events of one press, against the pauses they would wait.
    state.counters["fixed_pause_ms_per_press"] =
        static_cast<double>(output.pausedMs) / static_cast<double>(state.iterations());
}

void BM_HookCallbackAlone(benchmark::State& state) {
    CountingOutput output;
    pressAndRelease(state, output, nullptr);
}

void BM_HookCallbackToEmulator(benchmark::State& state) {
    EmulatedController controller;
    HidTransport transport(controller, controller.sleeper());
    if (!test::discoverEmulatedController(transport, state)) {
        return;
    }
    TransportOutput output(transport);
    pressAndRelease(state, output, &controller);
}

// 'A' lights one position, the space bar three, an unknown code none.
BENCHMARK(BM_HookCallbackAlone)->Arg(0x41)->Arg(0x20)->Arg(0xE9);
BENCHMARK(BM_HookCallbackToEmulator)->Arg(0x41)->Arg(0x20);

} // namespace
} // namespace kblight
