// Switching the displays off: the walk over the display adapters and their monitors.
// The Win32 shell lists the devices, reads each monitor's power state and carries out
// the power-off request and the wake movement through DisplayPort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace actions {

constexpr std::uint32_t kAdapterAttachedToDesktop = 0x1;
constexpr std::uint32_t kAdapterMirroringDriver = 0x8;
constexpr std::uint32_t kMonitorActive = 0x1;

struct DisplayAdapter {
    std::uint32_t stateFlags = 0;
    std::wstring deviceName;
};

struct DisplayMonitor {
    std::uint32_t stateFlags = 0;
    std::wstring interfacePath;
};

enum class MonitorPower { On, Off, Unknown };
// Unknown comes with the system error code of the failed open or query.
struct MonitorPowerReading {
    MonitorPower power = MonitorPower::Unknown;
    std::uint32_t error = 0;
};

class DisplayPort {
public:
    virtual ~DisplayPort() = default;
    virtual std::optional<DisplayAdapter> Adapter(std::size_t index) = 0;
    virtual std::optional<DisplayMonitor> Monitor(const std::wstring& adapterName,
                                                  std::size_t index) = 0;
    virtual MonitorPowerReading ReadPower(const std::wstring& interfacePath) = 0;
    // Asks the system to power the monitors off.
    virtual void RequestPowerOff() = 0;
    virtual void MoveMouse(int dx, int dy) = 0;
    virtual void Pause(unsigned milliseconds) = 0;
    virtual void WriteStandardOutput(const std::string& text) = 0;
};

constexpr unsigned kWakePauseMs = 40;

// For each adapter on the desktop (mirroring drivers left out): the first active monitor
// that is on leads to one power-off request and ends that adapter's walk; an active
// monitor that is off is woken by a one-pixel movement down and back; a monitor whose
// state cannot be read is reported and passed over.
void ToggleDisplayPower(DisplayPort& port);

} // namespace actions
