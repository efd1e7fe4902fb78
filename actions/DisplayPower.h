// Switching the displays off from the controller window, over the system's display
// devices (see core/DisplayWalk.h for the walk).
#pragma once

#include "actions/core/DisplayWalk.h"

#include <windows.h>

#include <cstdio>

namespace actions {

// The system's display devices, monitor power states and input; failures of the walk
// are written to out.
class Win32DisplayPort : public DisplayPort {
public:
    Win32DisplayPort(HWND controller, std::FILE* out) : m_controller(controller), m_out(out) {}

    std::optional<DisplayAdapter> Adapter(std::size_t index) override;
    std::optional<DisplayMonitor> Monitor(const std::wstring& adapterName,
                                          std::size_t index) override;
    MonitorPowerReading ReadPower(const std::wstring& interfacePath) override;
    void RequestPowerOff() override;
    void MoveMouse(int dx, int dy) override;
    void Pause(unsigned milliseconds) override;
    void WriteStandardOutput(const std::string& text) override;

private:
    HWND m_controller;
    std::FILE* m_out;
};

// The power-off request goes to the controller window; messages go to standard output.
void ToggleDisplayPower(HWND controller);

} // namespace actions
