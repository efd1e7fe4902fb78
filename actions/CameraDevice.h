// The camera as an imaging device (Windows 7): found among the installed devices and
// switched with SetupAPI. The identifiers found are kept for the program's whole run.
#pragma once

#include "actions/core/ImagingDevice.h"

#include <cstdint>
#include <string>

namespace actions {

// The camera's identifiers, overwritten only when FindImagingDevice meets an imaging device.
CameraDeviceIds& CameraIds();

// False only when the device list cannot be had; true also when no camera was found.
bool FindImagingDevice();

// Switches the device found last: off (after running the stop program, looked for in
// programFolder, a path ending in a backslash, then in the system folder) when it runs,
// on when it does not.
void SwitchImagingDevice(std::uint8_t& state, const std::wstring& programFolder);

// Runs "VIDSTOP.EXE" from programFolder, or from the system folder when programFolder
// has none, hidden, with the device object name as its only argument, and waits for it
// to end; false when it is in neither or cannot be started.
bool RunStopProgram(const std::wstring& programFolder, const std::wstring& deviceObjectName);

} // namespace actions
