// Starting and ending the camera application of the running Windows family.
#pragma once

#include "actions/core/CameraAppChoice.h"

#include <string_view>
#include <vector>

namespace actions {

// Opens the family's camera shortcut in the program's folder, hidden; starts nothing on
// Windows 7 or an unknown family.
void LaunchCameraApp(nuv::OsFamily family, std::wstring_view programFolder);

// Closes the window titled "Camera" and terminates every "Camera.exe", on any family.
void CloseCameraApp();

// Terminates the first process of the family's camera application; true when one was
// found (also when it could not be terminated).
bool EndCameraProcess(nuv::OsFamily family);

// Every running process with its executable name, in the order the system lists them.
std::vector<ProcessEntry> RunningProcesses();

} // namespace actions
