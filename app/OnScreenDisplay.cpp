#include "app/OnScreenDisplay.h"

#include "app/ExeFolder.h"
#include "app/core/EventTable.h"
#include "display/NUVDlg.h"
#include "display/core/BarGeometry.h"
#include "wndclass/WinApp.h"

namespace {

constexpr wchar_t kImagesSubfolder[] = L"images\\";
constexpr UINT_PTR kBarTimerId = 1;
constexpr UINT kBarTimerPeriod = 500;

int ProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, defaultValue));
}

} // namespace

void OnScreenDisplay::CreateBar(CWnd* owner) {
    m_pOwner = owner;
    ImageFolder = GetExeFolder() + kImagesSubfolder;
    m_bar.CreateBar(owner);
}

void OnScreenDisplay::SetPercentText(const std::wstring& text) {
    if (m_pPopup) {
        m_pPopup->SetPercentText(text);
    }
}

void OnScreenDisplay::ShowPopupPicture(const std::wstring& fileName) {
    if (m_pPopup) {
        m_pPopup->TakePicture(ImageFolder + fileName);
    }
    m_bar.PictureTaken(GetTickCount64());
}

void OnScreenDisplay::AddIndicator(const wchar_t* barPicture, int id, const wchar_t* tooltip) {
    m_bar.AddIndicator(ImageFolder + barPicture, id, tooltip);
}

void OnScreenDisplay::AddIndicator(const nuv::EventIndicator& indicator) {
    AddIndicator(indicator.barPicture, indicator.id, indicator.tooltip);
}

void OnScreenDisplay::RemoveIndicator(int id) {
    m_bar.RemoveIndicator(id);
}

bool OnScreenDisplay::PushDue(bool notificationsWaiting) const {
    return m_bar.PushDue(notificationsWaiting, GetTickCount64());
}

void OnScreenDisplay::PresentPending() {
    if (!m_bar.TakePendingPush()) {
        return;
    }
    if (m_pPopup) {
        m_pPopup->Present();
    }
    m_bar.PushBar();
}

void OnScreenDisplay::InitIndicatorBar() {
    if (!m_bar.HasBar()) {
        return;
    }
    m_bar.RenderPlanned();
    PlaceIndicatorBar();
    int show = SW_HIDE;
    if (ProfileInt(L"State", L"Desktop", 0) == nuv::kBarShownDesktopState &&
        m_bar.IndicatorCount() >= 1) {
        m_pOwner->SetTimer(kBarTimerId, kBarTimerPeriod);
        show = SW_SHOW;
    }
    m_bar.Show(show);
}

void OnScreenDisplay::PlaceIndicatorBar() {
    m_bar.Place(ProfileInt(L"Position", L"Left", 100), ProfileInt(L"Position", L"Top", 100));
}

void OnScreenDisplay::OnBarTimer() {
    if (m_bar.IndicatorCount() >= 1) {
        m_bar.Show(SW_SHOW);
    }
}
