// The controller's system actions: the camera toggle, which also tells the service the
// new camera state, and switching the displays off.
#include "app/StarDlg.h"

#include "actions/CameraApp.h"
#include "actions/CameraDevice.h"
#include "actions/DisplayPower.h"
#include "app/ExeFolder.h"

void CStarDlg::ToggleCamera() {
    const std::wstring_view family = nuv::OsFamilyText(m_osFamily);
    // 1: the camera is being switched off, 0: it is being switched on.
    std::uint8_t switchingOff = 0;
    if (m_osFamily == nuv::OsFamily::Win7) {
        if (actions::FindImagingDevice()) {
            actions::SwitchImagingDevice(switchingOff, GetExeFolder());
        }
    } else {
        switchingOff = actions::EndCameraProcess(family) ? 1 : 0;
    }
    const bool off = switchingOff == 1;
    m_service.WriteCameraState(off);
    if (!off) {
        actions::LaunchCameraApp(family, GetExeFolder());
    }
}

void CStarDlg::ToggleDisplayPower() {
    actions::ToggleDisplayPower(m_hWnd);
}
