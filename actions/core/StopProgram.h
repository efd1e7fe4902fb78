// The stop program VIDSTOP.EXE, run before the camera device is disabled. It is started
// from the program's own folder by its full path: an elevated program must not pick up
// a file of that name from its current folder or the search path.
#pragma once

#include <string>
#include <string_view>

namespace actions {

constexpr wchar_t kStopProgramName[] = L"VIDSTOP.EXE";

struct StopProgramLaunch {
    std::wstring applicationName;
    // The quoted program path, then the device object name as the only argument.
    std::wstring commandLine;
};

// programFolder ends in a backslash.
StopProgramLaunch StopProgramFor(std::wstring_view programFolder,
                                 std::wstring_view deviceObjectName);

} // namespace actions
