#include "app/SystemActions.h"

#include "actions/CameraApp.h"
#include "actions/CameraDevice.h"
#include "actions/DisplayPower.h"
#include "actions/core/CameraStatus.h"
#include "app/ExeFolder.h"
#include "app/NUVAPI.h"

void SystemActions::LaunchCameraApp(nuv::OsFamily family) {
    actions::LaunchCameraApp(family, GetExeFolder());
}

void SystemActions::CloseCameraApp() {
    actions::CloseCameraApp();
}

void SystemActions::ToggleCamera(nuv::OsFamily family) {
    // 1: the camera is being switched off, 0: it is being switched on.
    std::uint8_t switchingOff = 0;
    if (family == nuv::OsFamily::Win7) {
        if (actions::FindImagingDevice()) {
            actions::SwitchImagingDevice(switchingOff, GetExeFolder());
        }
    } else {
        switchingOff = actions::EndCameraProcess(family) ? 1 : 0;
    }
    const bool off = switchingOff == 1;
    WriteCameraState(off);
    if (!off) {
        LaunchCameraApp(family);
    }
}

void SystemActions::ToggleDisplayPower(HWND controller) {
    actions::ToggleDisplayPower(controller);
}

void SystemActions::WriteCameraState(bool switchingOff) {
    // A failed read leaves the word 0; the result is not used.
    unsigned int word = 0;
    m_service.ExecMethod(actions::kCameraStatusQuery, &word);
    m_service.WriteMethod(actions::CameraWriteValue(actions::NewCameraStatus(word, switchingOff)));
}
