#include "actions/core/DisplayWalk.h"

#include <cstdio>

namespace actions {

namespace {

std::string PowerFailureMessage(std::uint32_t error) {
    char text[64];
    std::snprintf(text, sizeof text, "LCD On/Off Function Failed: %d\n", static_cast<int>(error));
    return text;
}

void WalkMonitors(DisplayPort& port, const std::wstring& adapterName) {
    for (std::size_t index = 0;; ++index) {
        std::optional<DisplayMonitor> monitor = port.Monitor(adapterName, index);
        if (!monitor) {
            return;
        }
        if (!(monitor->stateFlags & kMonitorActive)) {
            continue;
        }
        MonitorPowerReading reading = port.ReadPower(monitor->interfacePath);
        switch (reading.power) {
        case MonitorPower::On:
            port.RequestPowerOff();
            return;
        case MonitorPower::Off:
            port.MoveMouse(0, 1);
            port.Pause(kWakePauseMs);
            port.MoveMouse(0, -1);
            break;
        case MonitorPower::Unknown:
            port.WriteStandardOutput(PowerFailureMessage(reading.error));
            break;
        }
    }
}

} // namespace

void ToggleDisplayPower(DisplayPort& port) {
    for (std::size_t index = 0;; ++index) {
        std::optional<DisplayAdapter> adapter = port.Adapter(index);
        if (!adapter) {
            return;
        }
        if ((adapter->stateFlags & kAdapterAttachedToDesktop) &&
            !(adapter->stateFlags & kAdapterMirroringDriver)) {
            WalkMonitors(port, adapter->deviceName);
        }
    }
}

} // namespace actions
