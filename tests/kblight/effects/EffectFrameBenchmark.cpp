// Per effect: the library's own work for a frame (the image step and the framing of six
// rows into reports) beside the emulated transfer of that frame (six times an open, the
// row-data command, the row report and a close, through the transport). The counters
// give both per frame and their ratio; no figure is a limit.
#include "kblight/core/CommandTable.h"
#include "kblight/core/EffectFrameBuffers.h"
#include "kblight/core/HidTransport.h"
#include "kblight/core/ReportFraming.h"
#include "kblight/effects/core/BarsEffect.h"
#include "kblight/effects/core/CycleEffect.h"
#include "kblight/effects/core/RingsEffect.h"
#include "kblight/effects/core/RotateEffect.h"
#include "kblight/effects/core/SweepEffect.h"
#include "kblight/emulator/EmulatedController.h"
#include "tests/kblight/support/BenchmarkDiscovery.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kblight {
namespace {

using Clock = std::chrono::steady_clock;

EffectPalette benchPalette() {
    EffectPalette p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = {1, static_cast<std::uint8_t>(i * 30), 0x40, 0x80};
    }
    return p;
}

template <class Effect> void frameCost(benchmark::State& state, Effect& effect) {
    const EffectPalette palette = benchPalette();
    EmulatedController controller;
    HidTransport transport(controller, controller.sleeper());
    if (!test::discoverEmulatedController(transport, state)) {
        return;
    }
    const std::size_t featureLength = transport.record().FeatureReportLength;
    const std::size_t outputLength = transport.record().OutputReportLength;

    double libraryNs = 0, transferNs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        effect.step(palette);
        for (std::uint8_t r = 0; r < kFrameRows; ++r) {
            benchmark::DoNotOptimize(commandReport(rowDataCommand(r), featureLength));
            benchmark::DoNotOptimize(rowReport(effect.row(r), outputLength));
        }
        const auto framed = Clock::now();
        for (std::uint8_t r = 0; r < kFrameRows; ++r) {
            transport.SendRowData(rowDataCommand(r), effect.row(r));
        }
        const auto sent = Clock::now();
        libraryNs += std::chrono::duration<double, std::nano>(framed - start).count();
        transferNs += std::chrono::duration<double, std::nano>(sent - framed).count();
        if (++frames % 512 == 0) {
            controller.clearTranscript();
        }
    }
    state.counters["library_ns_per_frame"] = libraryNs / static_cast<double>(frames);
    state.counters["transfer_ns_per_frame"] = transferNs / static_cast<double>(frames);
    state.counters["library_to_transfer"] = libraryNs / transferNs;
}

void BM_SweepFrame(benchmark::State& state) {
    EffectFrameBuffers frames;
    SweepEffect effect(frames.sweepFrame, benchPalette(), 1);
    frameCost(state, effect);
}

void BM_CycleFrame(benchmark::State& state) {
    EffectFrameBuffers frames;
    CycleEffect effect(frames.sweepFrame);
    frameCost(state, effect);
}

void BM_BarsFrame(benchmark::State& state) {
    EffectFrameBuffers frames;
    BarsEffect effect(frames.barRow);
    frameCost(state, effect);
}

void BM_RingsFrame(benchmark::State& state) {
    EffectFrameBuffers frames;
    RingsEffect effect(frames.ringFrame, benchPalette());
    frameCost(state, effect);
}

void BM_RotateFrame(benchmark::State& state) {
    RotateEffect effect;
    frameCost(state, effect);
}

BENCHMARK(BM_SweepFrame);
BENCHMARK(BM_CycleFrame);
BENCHMARK(BM_BarsFrame);
BENCHMARK(BM_RingsFrame);
BENCHMARK(BM_RotateFrame);

} // namespace
} // namespace kblight
