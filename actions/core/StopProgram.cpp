#include "actions/core/StopProgram.h"

namespace actions {

namespace {

StopProgramLaunch LaunchFrom(std::wstring_view folder, std::wstring_view deviceObjectName) {
    StopProgramLaunch launch;
    launch.applicationName = std::wstring(folder);
    if (launch.applicationName.back() != L'\\') {
        launch.applicationName += L'\\';
    }
    launch.applicationName += kStopProgramName;
    launch.commandLine = L"\"" + launch.applicationName + L"\" " + std::wstring(deviceObjectName);
    return launch;
}

} // namespace

std::vector<StopProgramLaunch> StopProgramCandidates(std::wstring_view programFolder,
                                                     std::wstring_view systemFolder,
                                                     std::wstring_view deviceObjectName) {
    std::vector<StopProgramLaunch> candidates;
    for (std::wstring_view folder : {programFolder, systemFolder}) {
        if (!folder.empty()) {
            candidates.push_back(LaunchFrom(folder, deviceObjectName));
        }
    }
    return candidates;
}

} // namespace actions
