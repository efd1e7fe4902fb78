#include "app/IndicatorBarPresenter.h"

#include "app/core/BarPlacement.h"
#include "display/BarPicture.h"
#include "display/HintDlg.h"
#include "display/HintTopDlg.h"
#include "resources/resource.h"

#include <algorithm>
#include <utility>

void IndicatorBarPresenter::CreateBar(CWnd* owner) {
    auto* bar = new CHintDlg;
    bar->SetBarPicture(nuv::LoadBarPicture());
    if (!bar->Create(IDD_HINT_DIALOG, owner)) {
        delete bar;
        return;
    }
    bar->ShowWindow(SW_HIDE);
    m_pBar = bar;
    m_pBarTop = bar->TopLayer();
}

void IndicatorBarPresenter::AddIndicator(const std::wstring& picturePath, int id,
                                         const wchar_t* tooltip) {
    m_indicators.Add(id, {picturePath, tooltip});
}

void IndicatorBarPresenter::RemoveIndicator(int id) {
    m_indicators.Remove(id);
}

int IndicatorBarPresenter::IndicatorCount() const {
    return m_pBarTop ? m_pBarTop->GetIndicatorCount() : 0;
}

void IndicatorBarPresenter::RenderPlanned() {
    if (!m_pBar) {
        return;
    }
    SyncIndicators();
    m_pBar->SetIndicatorCount(IndicatorCount());
    m_pBar->RenderBar();
}

void IndicatorBarPresenter::Place(int leftPercent, int topPercent) {
    if (!m_pBar) {
        return;
    }
    RECT bar = {};
    m_pBar->GetWindowRect(&bar);
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int barWidth = bar.right - bar.left;
    const int barHeight = bar.bottom - bar.top;
    const nuv::BarOrigin origin = nuv::PlaceBar(area.right - area.left, area.bottom - area.top,
                                                barWidth, barHeight, leftPercent, topPercent);
    m_pBar->MoveWindow(origin.x, origin.y, barWidth, barHeight, TRUE);
}

void IndicatorBarPresenter::Show(int show) {
    if (!m_pBar) {
        return;
    }
    m_pBar->ShowWindow(show);
    if (m_pBarTop) {
        m_pBarTop->ShowWindow(show);
    }
}

void IndicatorBarPresenter::PictureTaken(std::uint64_t nowMs) {
    if (m_pBar) {
        m_pBar->SetIndicatorCount(m_indicators.Count());
        m_widestIndicatorCount = std::max(m_widestIndicatorCount, m_indicators.Count());
    }
    m_presentation.Changed(nowMs);
}

bool IndicatorBarPresenter::TakePendingPush() {
    if (!m_presentation.Pending()) {
        return false;
    }
    m_presentation.Presented();
    return true;
}

void IndicatorBarPresenter::PushBar() {
    if (!m_pBar) {
        return;
    }
    m_pBar->FitAsIfRendered(std::exchange(m_widestIndicatorCount, 0));
    SyncIndicators();
    m_pBar->RenderBar();
    m_pBar->FitAndShow();
}

void IndicatorBarPresenter::SyncIndicators() {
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
