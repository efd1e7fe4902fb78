// The controller's handling of a service event code: a bar change, a popup picture, a
// readout or an action, as the event table says.
#include "app/StarDlg.h"

#include "actions/CameraApp.h"
#include "app/ExeFolder.h"
#include "app/core/EventTable.h"
#include "common/win/RegistryDword.h"
#include "display/NUVDlg.h"

namespace {

constexpr wchar_t kLightingKey[] = L"SOFTWARE\\VORN\\NUV";

// The current lighting effect, 0 when it is not recorded. The maker's lighting tools are
// 32-bit programs, so the value lives in the registry's 32-bit view, which the 64-bit build
// reads too.
std::uint32_t ReadCurrentEffect() {
    return win::ReadRegistryDword(HKEY_LOCAL_MACHINE, kLightingKey, L"CurrentEffect",
                                  KEY_WOW64_32KEY)
        .value_or(0);
}

} // namespace

void CStarDlg::DispatchEvent(unsigned int code) {
    // Every event first clears the popup's percentage text; the new text shows at the
    // popup's next rendering.
    if (m_pPopup) {
        m_pPopup->m_strPercent.clear();
        InvalidateRect(m_pPopup->m_hWnd, nullptr, FALSE);
    }
    const nuv::EventEntry event = nuv::LookUpEvent(code);
    switch (event.kind) {
    case nuv::EventKind::Nothing:
        break;
    case nuv::EventKind::CapsLock:
        ShowCapsLock(LockKeyShow::BarAndPopup);
        break;
    case nuv::EventKind::NumLock:
        ShowNumLock(LockKeyShow::BarAndPopup);
        break;
    case nuv::EventKind::ScrollLock:
        ShowScrollLock(LockKeyShow::BarAndPopup);
        break;
    case nuv::EventKind::Picture:
        ChangeBar(event);
        ShowPopupPicture(ImageFolder + event.picture);
        break;
    case nuv::EventKind::Brightness:
        ShowBrightness();
        break;
    case nuv::EventKind::Volume:
        ShowVolume();
        break;
    case nuv::EventKind::Mute:
        ShowMute();
        break;
    case nuv::EventKind::FamilyMenu:
        if (const wchar_t* picture = nuv::MenuPictureFor(nuv::OsFamilyText(m_osFamily))) {
            ShowPopupPicture(ImageFolder + picture);
        }
        break;
    case nuv::EventKind::LaunchCamera:
        actions::LaunchCameraApp(nuv::OsFamilyText(m_osFamily), GetExeFolder());
        break;
    case nuv::EventKind::CloseCamera:
        actions::CloseCameraApp();
        break;
    case nuv::EventKind::ToggleCamera:
        ToggleCamera();
        break;
    case nuv::EventKind::DisplayPower:
        ToggleDisplayPower();
        break;
    case nuv::EventKind::Backlight:
        ShowBacklightLevel();
        break;
    }
}

void CStarDlg::ChangeBar(const nuv::EventEntry& event) {
    if (event.bar == nuv::BarChange::Add) {
        if (const nuv::EventIndicator* indicator = nuv::FindEventIndicator(event.indicatorId)) {
            AddIndicator(ImageFolder + indicator->barPicture, indicator->id, indicator->tooltip);
        }
    } else if (event.bar == nuv::BarChange::Remove) {
        RemoveIndicator(event.indicatorId);
    }
}

void CStarDlg::ShowBacklightLevel() {
    if (!m_keyboardLibrary.CanReadBacklight()) {
        return;
    }
    if (ReadCurrentEffect() == nuv::kEffectWithoutBacklightPopup) {
        return;
    }
    ShowPopupPicture(ImageFolder + nuv::BacklightPicture(m_keyboardLibrary.GetBacklight(),
                                                         m_keyboardLibrary.BacklightScale()));
}
