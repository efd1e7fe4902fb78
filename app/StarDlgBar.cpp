// The controller's keeping of the indicator bar: sizing, placing and showing it.
#include "app/StarDlg.h"

#include "display/core/BarGeometry.h"
#include "wndclass/WinApp.h"

namespace {

constexpr UINT_PTR kBarTimerId = 1;
constexpr UINT kBarTimerPeriod = 500;

int ProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, defaultValue));
}

} // namespace

void CStarDlg::InitIndicatorBar() {
    if (!m_bar.HasBar()) {
        return;
    }
    m_bar.RenderPlanned();
    PlaceIndicatorBar();
    int show = SW_HIDE;
    if (ProfileInt(L"State", L"Desktop", 0) == nuv::kBarShownDesktopState &&
        m_bar.IndicatorCount() >= 1) {
        SetTimer(kBarTimerId, kBarTimerPeriod);
        show = SW_SHOW;
    }
    m_bar.Show(show);
}

void CStarDlg::PlaceIndicatorBar() {
    m_bar.Place(ProfileInt(L"Position", L"Left", 100), ProfileInt(L"Position", L"Top", 100));
}

void CStarDlg::AddIndicator(const std::wstring& picturePath, int id, const wchar_t* tooltip) {
    m_bar.AddIndicator(picturePath, id, tooltip);
}

void CStarDlg::RemoveIndicator(int id) {
    m_bar.RemoveIndicator(id);
}

void CStarDlg::OnTimer(UINT_PTR) {
    if (m_bar.IndicatorCount() >= 1) {
        m_bar.Show(SW_SHOW);
    }
    Default();
}
