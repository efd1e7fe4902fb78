#include "app/LevelReadouts.h"

#include "app/NUVAPI.h"
#include "app/OnScreenDisplay.h"
#include "app/core/Readouts.h"

void LevelReadouts::ShowVolume(nuv::OsFamily family) {
    if (!nuv::ReadoutsShownOn(family)) {
        return;
    }
    const int level = m_service.GetVolume();
    ShowLevel(level, nuv::VolumePictureName(level));
}

void LevelReadouts::ShowBrightness(nuv::OsFamily family) {
    if (!nuv::ReadoutsShownOn(family)) {
        return;
    }
    const int level = m_service.GetBrightness();
    ShowLevel(level, nuv::BrightnessPictureName(level));
}

void LevelReadouts::ShowMute(nuv::OsFamily family) {
    if (!nuv::ReadoutsShownOn(family)) {
        return;
    }
    // The service reports the new mute state only after the key has settled.
    Sleep(nuv::kMuteSettleMs);
    if (m_service.GetMute() == 0) {
        ShowVolume(family);
        return;
    }
    m_screen.ShowPopupPicture(nuv::kMutePicture);
}

void LevelReadouts::ShowLevel(int level, const std::wstring& pictureName) {
    m_screen.SetPercentText(nuv::PercentText(level));
    m_screen.ShowPopupPicture(pictureName);
}
