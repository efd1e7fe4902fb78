// kelvkb serve's figures, none of them a limit: colour updates accepted per second by a
// connection's session; Direct frames streamed per second against the emulated controller
// at 1 ms per transfer, beside the rate its transfers allow (the same frame through the row
// path, back to back); the median time from an update at 60 a second to the last row of
// the frame that carries it; the CPU the process spends per frame; and the wake-ups per
// second of the real kelvkb serve with no client connected.
#include "kelvkb/core/DirectFrame.h"
#include "kelvkb/core/EmulatedClient.h"
#include "kelvkb/core/SdkKeyboardLayout.h"
#include "kelvkb/core/SdkSession.h"
#include "kelvkb/core/ServedKeyboard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace kelvkb::sdk {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kUpdateLeds = 1050;

Packet updateLeds(std::uint8_t red) {
    WireWriter out;
    const auto leds = static_cast<std::uint16_t>(keyboardLayout().leds.size());
    out.u32(4 + 2 + 4u * leds);
    out.u16(leds);
    for (std::uint16_t i = 0; i < leds; ++i) {
        out.colour({red, 0x20, 0x40});
    }
    Packet packet;
    packet.header = {0, kUpdateLeds, static_cast<std::uint32_t>(out.size())};
    packet.data = out.take();
    return packet;
}

// When each frame's last row was written and how many updates it carried.
class FrameTimes : public FrameObserver {
public:
    void frameWritten(std::uint64_t updates) override {
        const std::lock_guard<std::mutex> hold(lock);
        frames.push_back({Clock::now(), updates});
    }
    struct Frame {
        Clock::time_point at;
        std::uint64_t updates;
    };
    std::mutex lock;
    std::vector<Frame> frames;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Served {
    std::ostream discarded{nullptr};
    std::unique_ptr<LightingClient> client = makeEmulatedClient(discarded);
    FrameTimes times;
    ServedKeyboard keyboard{*client, [] {}, &times};
    Session session{keyboard};
};

void ServeUpdatesAccepted(benchmark::State& state) {
    Served served;
    served.keyboard.start();
    const Packet packet = updateLeds(1);
    std::vector<std::uint8_t> out;
    std::int64_t updates = 0;
    for (auto _ : state) {
        served.session.handle(packet, out);
        ++updates;
    }
    served.keyboard.stop();
    state.counters["updates_per_s"] =
        benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
}
BENCHMARK(ServeUpdatesAccepted)->UseRealTime();

std::size_t framesSoFar(FrameTimes& times) {
    const std::lock_guard<std::mutex> hold(times.lock);
    return times.frames.size();
}

void ServeDirectFrames(benchmark::State& state) {
    for (auto _ : state) {
        Served served;
        served.keyboard.start();
        // The transfer-limited rate: frames through the row path back to back.
        const kblight::KeyFrame frame =
            composeFrame(std::vector<RgbColour>(keyboardLayout().leds.size(), RgbColour{1, 2, 3}));
        constexpr int kBareFrames = 40;
        const auto bareStart = Clock::now();
        for (int i = 0; i < kBareFrames; ++i) {
            served.client->streamFrame(frame);
        }
        const double bareRate =
            kBareFrames / std::chrono::duration<double>(Clock::now() - bareStart).count();

        // A flood, an update every 0.2 ms for two seconds: frames as fast as they go.
        std::vector<std::uint8_t> out;
        std::uint64_t updates = 0;
        const std::size_t framesAtStart = framesSoFar(served.times);
        const double cpuBefore = cpuSeconds();
        const auto floodStart = Clock::now();
        while (Clock::now() - floodStart < 2s) {
            served.session.handle(updateLeds(static_cast<std::uint8_t>(++updates)), out);
            std::this_thread::sleep_for(200us);
        }
        const double floodSeconds =
            std::chrono::duration<double>(Clock::now() - floodStart).count();
        const double cpu = cpuSeconds() - cpuBefore;
        const std::size_t flooded = framesSoFar(served.times) - framesAtStart;

        // 60 updates a second for three seconds: each one's time to the end of the first
        // frame that carries it.
        std::this_thread::sleep_for(100ms);
        const std::size_t firstPaced = framesSoFar(served.times);
        std::vector<Clock::time_point> sent;
        const auto pacedStart = Clock::now();
        for (int i = 0; i < 180; ++i) {
            std::this_thread::sleep_until(pacedStart + i * 16667us);
            served.session.handle(updateLeds(static_cast<std::uint8_t>(i)), out);
            sent.push_back(Clock::now());
        }
        std::this_thread::sleep_for(100ms);
        served.keyboard.stop();
        std::vector<double> latencies;
        std::size_t f = firstPaced;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const std::uint64_t number = updates + i + 1;
            while (f < served.times.frames.size() && served.times.frames[f].updates < number) {
                ++f;
            }
            if (f < served.times.frames.size()) {
                latencies.push_back(
                    std::chrono::duration<double, std::milli>(served.times.frames[f].at - sent[i])
                        .count());
            }
        }
        std::sort(latencies.begin(), latencies.end());
        const double floodRate = static_cast<double>(flooded) / floodSeconds;
        state.counters["updates_sent"] = static_cast<double>(updates);
        state.counters["frames_per_s"] = floodRate;
        state.counters["transfer_limited_frames_per_s"] = bareRate;
        state.counters["frames_ratio"] = floodRate / bareRate;
        state.counters["median_update_to_last_row_ms"] =
            latencies.empty() ? 0 : latencies[latencies.size() / 2];
        state.counters["cpu_us_per_frame"] =
            flooded == 0 ? 0 : 1e6 * cpu / static_cast<double>(flooded);
    }
}
BENCHMARK(ServeDirectFrames)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The context switches of all the process's threads: each is a wake-up or a preemption.
long contextSwitches(pid_t pid) {
    long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    closedir(dir);
    return total;
}

void ServeIdleWakeups(benchmark::State& state) {
    for (auto _ : state) {
        std::string program = KELVKB_PROGRAM;
        std::vector<std::string> words{program, "--emulate", "serve", "--listen", "127.0.0.1:0"};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("kelvkb could not be started");
            return;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(1s);
        const long before = contextSwitches(pid);
        constexpr int kIdleSeconds = 5;
        std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        const long after = contextSwitches(pid);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        state.counters["idle_wakeups_per_s"] = static_cast<double>(after - before) / kIdleSeconds;
        state.counters["exit_code"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
}
BENCHMARK(ServeIdleWakeups)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace kelvkb::sdk
