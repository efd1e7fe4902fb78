#include "actions/DisplayPower.h"

#include "common/win/UniqueHandle.h"

namespace actions {

std::optional<DisplayAdapter> Win32DisplayPort::Adapter(std::size_t index) {
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    if (!EnumDisplayDevicesW(nullptr, static_cast<DWORD>(index), &device, 0)) {
        return std::nullopt;
    }
    return DisplayAdapter{device.StateFlags, device.DeviceName};
}

std::optional<DisplayMonitor> Win32DisplayPort::Monitor(const std::wstring& adapterName,
                                                        std::size_t index) {
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    if (!EnumDisplayDevicesW(adapterName.c_str(), static_cast<DWORD>(index), &device,
                             EDD_GET_DEVICE_INTERFACE_NAME)) {
        return std::nullopt;
    }
    return DisplayMonitor{device.StateFlags, device.DeviceID};
}

MonitorPowerReading Win32DisplayPort::ReadPower(const std::wstring& interfacePath) {
    win::UniqueFile monitor(CreateFileW(interfacePath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!monitor) {
        return {MonitorPower::Unknown, static_cast<std::uint32_t>(GetLastError())};
    }
    BOOL on = TRUE;
    if (!GetDevicePowerState(monitor.get(), &on)) {
        return {MonitorPower::Unknown, static_cast<std::uint32_t>(GetLastError())};
    }
    return {on ? MonitorPower::On : MonitorPower::Off, 0};
}

void Win32DisplayPort::RequestPowerOff() {
    SendMessageW(m_controller, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
}

void Win32DisplayPort::MoveMouse(int dx, int dy) {
    mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(dx), static_cast<DWORD>(dy), 0, 0);
}

void Win32DisplayPort::Pause(unsigned milliseconds) {
    Sleep(milliseconds);
}

void Win32DisplayPort::WriteStandardOutput(const std::string& text) {
    std::fputs(text.c_str(), m_out);
    std::fflush(m_out);
}

void ToggleDisplayPower(HWND controller) {
    Win32DisplayPort port(controller, stdout);
    ToggleDisplayPower(port);
}

} // namespace actions
