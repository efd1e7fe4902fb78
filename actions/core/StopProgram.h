// The stop program VIDSTOP.EXE, run before the camera device is disabled. It belongs to
// the maker's installation, beside the program or in the system folder, and is looked
// for there only, by full path: an elevated program must not pick up a file of that name
// from its current folder or the search path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace actions {

constexpr wchar_t kStopProgramName[] = L"VIDSTOP.EXE";

struct StopProgramLaunch {
    std::wstring applicationName;
    // The quoted program path, then the device object name as the only argument.
    std::wstring commandLine;
};

// The stop program in each place it may be installed, in the order they are tried: the
// program's own folder, then the system folder (each with or without a trailing
// backslash). A folder that is not known (empty) is left out, since a bare name would
// be looked for in the current folder.
std::vector<StopProgramLaunch> StopProgramCandidates(std::wstring_view programFolder,
                                                     std::wstring_view systemFolder,
                                                     std::wstring_view deviceObjectName);

} // namespace actions
