// The controller's keeping of the indicator bar: sizing, placing and showing it.
#include "app/StarDlg.h"

#include "app/NUVApp.h"
#include "app/core/BarPlacement.h"
#include "display/HintDlg.h"
#include "display/HintTopDlg.h"
#include "display/core/BarGeometry.h"

namespace {

constexpr UINT_PTR kBarTimerId = 1;
constexpr UINT kBarTimerPeriod = 500;

int IndicatorCount(const CHintTopDlg* top) {
    return top ? top->GetIndicatorCount() : 0;
}

} // namespace

void CStarDlg::InitIndicatorBar() {
    if (!m_pBar) {
        return;
    }
    SyncIndicators();
    m_pBar->m_nIndicatorCount = IndicatorCount(m_pBarTop);
    m_pBar->RenderBar();
    PlaceIndicatorBar();
    int show = SW_HIDE;
    if (static_cast<int>(theApp.GetProfileInt(L"State", L"Desktop", 0)) ==
            nuv::kBarShownDesktopState &&
        IndicatorCount(m_pBarTop) >= 1) {
        SetTimer(kBarTimerId, kBarTimerPeriod);
        show = SW_SHOW;
    }
    m_pBar->ShowWindow(show);
    if (m_pBarTop) {
        m_pBarTop->ShowWindow(show);
    }
}

void CStarDlg::PlaceIndicatorBar() {
    if (!m_pBar) {
        return;
    }
    RECT bar = {};
    m_pBar->GetWindowRect(&bar);
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int left = static_cast<int>(theApp.GetProfileInt(L"Position", L"Left", 100));
    const int top = static_cast<int>(theApp.GetProfileInt(L"Position", L"Top", 100));
    const int barWidth = bar.right - bar.left;
    const int barHeight = bar.bottom - bar.top;
    const nuv::BarOrigin origin = nuv::PlaceBar(area.right - area.left, area.bottom - area.top,
                                                barWidth, barHeight, left, top);
    m_pBar->MoveWindow(origin.x, origin.y, barWidth, barHeight, TRUE);
}

void CStarDlg::AddIndicator(const std::wstring& picturePath, int id, const wchar_t* tooltip) {
    m_indicators.Add(id, {picturePath, tooltip});
}

void CStarDlg::RemoveIndicator(int id) {
    m_indicators.Remove(id);
}

void CStarDlg::SyncIndicators() {
    if (!m_pBarTop) {
        return;
    }
    const nuv::IndicatorSync sync = m_indicators.TakeSync();
    for (int id : sync.remove) {
        m_pBarTop->RemoveIndicator(id);
    }
    for (const auto& [id, indicator] : sync.add) {
        m_pBarTop->AddIndicator(indicator.picturePath.c_str(), id, indicator.tooltip.c_str());
    }
}

void CStarDlg::OnTimer(UINT_PTR) {
    if (m_pBar && IndicatorCount(m_pBarTop) >= 1) {
        m_pBar->ShowWindow(SW_SHOW);
        m_pBarTop->ShowWindow(SW_SHOW);
    }
    Default();
}
