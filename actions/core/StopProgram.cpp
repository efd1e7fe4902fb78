#include "actions/core/StopProgram.h"

namespace actions {

StopProgramLaunch StopProgramFor(std::wstring_view programFolder,
                                 std::wstring_view deviceObjectName) {
    StopProgramLaunch launch;
    launch.applicationName = std::wstring(programFolder) + kStopProgramName;
    launch.commandLine = L"\"" + launch.applicationName + L"\" " + std::wstring(deviceObjectName);
    return launch;
}

} // namespace actions
