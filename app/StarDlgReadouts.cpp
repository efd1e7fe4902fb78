// The level readouts: volume, brightness and mute from the service library, shown as a
// popup picture with the level's percentage text. They act only on Windows 7.
#include "app/StarDlg.h"

#include "app/OsFamily.h"
#include "app/core/Readouts.h"
#include "display/NUVDlg.h"

void CStarDlg::ShowLevel(int level, const std::wstring& pictureName) {
    if (CNUVDlg* popup = Popup()) {
        popup->m_strPercent = nuv::PercentText(level);
        InvalidateRect(popup->m_hWnd, nullptr, FALSE);
    }
    ShowPopupPicture(ImageFolder + pictureName);
}

void CStarDlg::ShowVolume() {
    if (!nuv::ReadoutsShownOn(OsFamily)) {
        return;
    }
    const int level = m_api.GetVolume();
    ShowLevel(level, nuv::VolumePictureName(level));
}

void CStarDlg::ShowBrightness() {
    if (!nuv::ReadoutsShownOn(OsFamily)) {
        return;
    }
    const int level = m_api.GetBrightness();
    ShowLevel(level, nuv::BrightnessPictureName(level));
}

void CStarDlg::ShowMute() {
    if (!nuv::ReadoutsShownOn(OsFamily)) {
        return;
    }
    // The service reports the new mute state only after the key has settled.
    Sleep(nuv::kMuteSettleMs);
    if (m_api.GetMute() == 0) {
        ShowVolume();
        return;
    }
    ShowPopupPicture(ImageFolder + nuv::kMutePicture);
}
