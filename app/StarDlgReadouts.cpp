// The level readouts: volume, brightness and mute from the service library, shown as a
// popup picture with the level's percentage text. They act only on Windows 7.
#include "app/StarDlg.h"

#include "app/core/Readouts.h"
#include "display/NUVDlg.h"

void CStarDlg::ShowLevel(int level, const std::wstring& pictureName) {
    if (m_pPopup) {
        m_pPopup->m_strPercent = nuv::PercentText(level);
        InvalidateRect(m_pPopup->m_hWnd, nullptr, FALSE);
    }
    ShowPopupPicture(ImageFolder + pictureName);
}

void CStarDlg::ShowVolume() {
    if (!nuv::ReadoutsShownOn(nuv::OsFamilyText(m_osFamily))) {
        return;
    }
    const int level = m_service.Volume();
    ShowLevel(level, nuv::VolumePictureName(level));
}

void CStarDlg::ShowBrightness() {
    if (!nuv::ReadoutsShownOn(nuv::OsFamilyText(m_osFamily))) {
        return;
    }
    const int level = m_service.Brightness();
    ShowLevel(level, nuv::BrightnessPictureName(level));
}

void CStarDlg::ShowMute() {
    if (!nuv::ReadoutsShownOn(nuv::OsFamilyText(m_osFamily))) {
        return;
    }
    // The service reports the new mute state only after the key has settled.
    Sleep(nuv::kMuteSettleMs);
    if (!m_service.Muted()) {
        ShowVolume();
        return;
    }
    ShowPopupPicture(ImageFolder + nuv::kMutePicture);
}
