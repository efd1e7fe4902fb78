// The controller's system actions: the camera toggle, which also tells the service the
// new camera state, and switching the displays off.
#include "app/StarDlg.h"

#include "actions/CameraApp.h"
#include "actions/CameraDevice.h"
#include "actions/DisplayPower.h"
#include "actions/core/CameraStatus.h"
#include "app/ExeFolder.h"
#include "app/OsFamily.h"

void CStarDlg::ToggleCamera() {
    // 1: the camera is being switched off, 0: it is being switched on.
    std::uint8_t switchingOff = 0;
    if (OsFamily == L"WIN7") {
        if (actions::FindImagingDevice()) {
            actions::SwitchImagingDevice(switchingOff, GetExeFolder());
        }
    } else {
        switchingOff = actions::EndCameraProcess(OsFamily) ? 1 : 0;
    }
    // A failed read leaves the word 0; the result is not used.
    unsigned int word = 0;
    m_api.ExecMethod(actions::kCameraStatusQuery, &word);
    const bool off = switchingOff == 1;
    m_api.WriteMethod(actions::CameraWriteValue(actions::NewCameraStatus(word, off)));
    if (!off) {
        actions::LaunchCameraApp(OsFamily, GetExeFolder());
    }
}

void CStarDlg::ToggleDisplayPower() {
    actions::ToggleDisplayPower(m_hWnd);
}
