// The library's own cost per command and per streamed row, against the time the transfers
// take. The library runs over a backend that does nothing, so the time measured is its own
// (framing, buffers, the row gate, the open and close calls); the transfer time is what
// the emulated controller's latency stands for, 1 ms per report of a full-speed HID device
// (a command is one report, a row two). The protocol's own pauses are not counted. The
// emulated controller's cost per exchange is shown beside, as the price of the test double.
#include "kblight/core/LightingCommands.h"
#include "kblight/core/StdThreadLauncher.h"
#include "kblight/emulator/EmulatedController.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace kblight {
namespace {

constexpr double kReportTransferNs = 1e6;

class NoPauses : public Sleeper {
public:
    void pause(std::uint32_t) override {}
};

// A controller that takes every report at once.
class InstantBackend : public HidBackend {
public:
    std::unique_ptr<HidInterfaceSet> presentInterfaces() override {
        return std::make_unique<OneInterface>();
    }
    std::unique_ptr<HidDevice> open(const HidPath&, HidUse) override {
        return std::make_unique<Device>();
    }

private:
    struct OneInterface : HidInterfaceSet {
        InterfaceLookup interfaceAt(std::uint32_t index, HidPath& path) override {
            if (index != 0) {
                return InterfaceLookup::NoMoreItems;
            }
            path = hidPathOf("instant");
            return InterfaceLookup::Found;
        }
    };
    struct Device : HidDevice {
        std::optional<HidAttributes> attributes() override { return HidAttributes{0x048D, 0xCE00}; }
        std::optional<HidCaps> caps() override { return HidCaps{1, 0xFF12, 65, 65, 9}; }
        bool setFeature(const std::uint8_t* report, std::size_t) override {
            m_code = report[1];
            return true;
        }
        bool getFeature(std::uint8_t* report, std::size_t) override {
            report[1] = m_code;
            return true;
        }
        std::optional<std::size_t> write(const std::uint8_t*, std::size_t length,
                                         std::uint32_t) override {
            return length;
        }
        std::optional<std::size_t> read(std::uint8_t*, std::size_t length, std::uint32_t) override {
            return length;
        }
        std::uint8_t m_code = 0;
    };
};

template <class Backend> struct Bench {
    Bench() : library({backend, sleeper, threads, {}}) { library.InitialDLL(); }
    Backend backend;
    NoPauses sleeper;
    StdThreadLauncher threads;
    Library library;
};

template <class Work> void measure(benchmark::State& state, int reports, Work work) {
    std::int64_t rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(work());
        ++rounds;
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const double perRound = elapsed.count() / static_cast<double>(rounds);
    const double transferNs = reports * kReportTransferNs;
    state.counters["transfer_ns"] = transferNs;
    state.counters["cost_per_transfer_time"] = perRound / transferNs;
}

void BM_LibraryPerCommand(benchmark::State& state) {
    Bench<InstantBackend> b;
    measure(state, 1, [&] { return Set_Color(b.library, 1, 1, 2, 3, 0); });
}
BENCHMARK(BM_LibraryPerCommand);

void BM_LibraryPerRow(benchmark::State& state) {
    Bench<InstantBackend> b;
    const std::array<std::uint8_t, 63> row{};
    measure(state, 2, [&] { return b.library.StreamRow(2, row.data()); });
}
BENCHMARK(BM_LibraryPerRow);

void BM_LibraryPerStatusQuery(benchmark::State& state) {
    Bench<InstantBackend> b;
    measure(state, 2, [&] { return GetBacklight(b.library); });
}
BENCHMARK(BM_LibraryPerStatusQuery);

struct QuietEmulator : EmulatedController {
    QuietEmulator() { setRecording(false); }
};

void BM_EmulatedControllerPerRow(benchmark::State& state) {
    Bench<QuietEmulator> b;
    const std::array<std::uint8_t, 63> row{};
    measure(state, 2, [&] { return b.library.StreamRow(2, row.data()); });
}
BENCHMARK(BM_EmulatedControllerPerRow);

} // namespace
} // namespace kblight
