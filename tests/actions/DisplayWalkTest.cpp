#include "actions/core/DisplayWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace actions {
namespace {

struct FakeMonitor {
    std::uint32_t flags;
    std::wstring path;
    MonitorPowerReading power;
};

struct FakeAdapter {
    std::uint32_t flags;
    std::wstring name;
    std::vector<FakeMonitor> monitors;
};

// Display devices as listed by the system; every effect is recorded as one line.
class FakeDisplays : public DisplayPort {
public:
    explicit FakeDisplays(std::vector<FakeAdapter> adapters) : m_adapters(std::move(adapters)) {}

    std::optional<DisplayAdapter> Adapter(std::size_t i) override {
        if (i >= m_adapters.size()) {
            return std::nullopt;
        }
        return DisplayAdapter{m_adapters[i].flags, m_adapters[i].name};
    }
    std::optional<DisplayMonitor> Monitor(const std::wstring& adapter, std::size_t i) override {
        for (const auto& a : m_adapters) {
            if (a.name == adapter && i < a.monitors.size()) {
                return DisplayMonitor{a.monitors[i].flags, a.monitors[i].path};
            }
        }
        return std::nullopt;
    }
    MonitorPowerReading ReadPower(const std::wstring& path) override {
        log.push_back("read " + std::string(path.begin(), path.end()));
        for (const auto& a : m_adapters) {
            for (const auto& m : a.monitors) {
                if (m.path == path) {
                    return m.power;
                }
            }
        }
        return {};
    }
    void RequestPowerOff() override { log.push_back("power off"); }
    void MoveMouse(int dx, int dy) override {
        log.push_back("move " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void Pause(unsigned ms) override { log.push_back("pause " + std::to_string(ms)); }
    void WriteStandardOutput(const std::string& text) override { log.push_back("print " + text); }

    std::vector<std::string> log;

private:
    std::vector<FakeAdapter> m_adapters;
};

constexpr std::uint32_t kDesktop = kAdapterAttachedToDesktop;
const MonitorPowerReading kOn{MonitorPower::On, 0};
const MonitorPowerReading kOff{MonitorPower::Off, 0};
const MonitorPowerReading kUnopenable{MonitorPower::Unknown, 2};

struct WalkCase {
    const char* what;
    std::vector<FakeAdapter> adapters;
    std::vector<std::string> log;
};

TEST(DisplayWalk, EachCaseOfAdaptersAndMonitors) {
    const WalkCase cases[] = {
        {"one powered monitor: one power-off request",
         {{kDesktop, L"A1", {{1, L"m1", kOn}}}},
         {"read m1", "power off"}},
        {"a powered-down monitor is woken down and back",
         {{kDesktop, L"A1", {{1, L"m1", kOff}}}},
         {"read m1", "move 0,1", "pause 40", "move 0,-1"}},
        {"mirroring driver and detached adapter are skipped",
         {{kDesktop | kAdapterMirroringDriver, L"A1", {{1, L"m1", kOn}}},
          {0x4, L"A2", {{1, L"m2", kOn}}}},
         {}},
        {"an unopenable monitor is reported and the next examined",
         {{kDesktop, L"A1", {{1, L"m1", kUnopenable}, {1, L"m2", kOn}}}},
         {"read m1", "print LCD On/Off Function Failed: 2\n", "read m2", "power off"}},
        {"second powered monitor of an adapter is not examined",
         {{kDesktop, L"A1", {{1, L"m1", kOn}, {1, L"m2", kOn}}}},
         {"read m1", "power off"}},
        {"inactive monitors are skipped",
         {{kDesktop, L"A1", {{2, L"m1", kOn}, {3, L"m2", kOff}}}},
         {"read m2", "move 0,1", "pause 40", "move 0,-1"}},
        {"two adapters with powered monitors: two requests",
         {{0x5, L"A1", {{3, L"m1", kOn}}}, {kDesktop, L"A2", {{1, L"m2", kOn}}}},
         {"read m1", "power off", "read m2", "power off"}},
        {"adapter without monitors, and no adapters at all", {{kDesktop, L"A1", {}}}, {}},
        {"woken monitor, then a powered one on the same adapter",
         {{kDesktop, L"A1", {{1, L"m1", kOff}, {1, L"m2", kOn}}}},
         {"read m1", "move 0,1", "pause 40", "move 0,-1", "read m2", "power off"}},
    };
    for (const auto& c : cases) {
        FakeDisplays port(c.adapters);
        ToggleDisplayPower(port);
        EXPECT_EQ(port.log, c.log) << c.what;
    }
}

} // namespace
} // namespace actions
