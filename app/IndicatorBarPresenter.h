// The indicator bar as the controller keeps it: its windows (the frame and its top
// layer, created hidden with the controller as owner; they free themselves when their
// windows go), the icons the events plan (app/core/IndicatorPlan.h), and when what the
// popup and the bar show is pushed to the screen (app/core/PresentationSchedule.h).
// Without a bar window every operation on the bar does nothing.
#pragma once

#include "app/core/IndicatorPlan.h"
#include "app/core/PresentationSchedule.h"

#include <windows.h>

#include <cstdint>
#include <string>

class CHintDlg;
class CHintTopDlg;
class CWnd;

class IndicatorBarPresenter {
public:
    void CreateBar(CWnd* owner);
    bool HasBar() const { return m_pBar != nullptr; }

    // The icons as events change them: at once in the plan, on the top layer when the
    // bar is pushed.
    void AddIndicator(const std::wstring& picturePath, int id, const wchar_t* tooltip);
    void RemoveIndicator(int id);
    // The icons on the top layer.
    int IndicatorCount() const;

    // Gives the top layer the planned icons and draws the frame for them.
    void RenderPlanned();
    // Moves the frame to the stored percentages of the work area (each clamped to 0..100).
    void Place(int leftPercent, int topPercent);
    // ShowWindow on the frame, then on the top layer.
    void Show(int show);

    // The popup took a picture: the frame takes the planned icon count, and a push of
    // the popup and the bar falls due.
    void PictureTaken(std::uint64_t nowMs);
    bool PushPending() const { return m_presentation.Pending(); }
    bool PushDue(bool notificationsWaiting, std::uint64_t nowMs) const {
        return m_presentation.Due(notificationsWaiting, nowMs);
    }
    // Ends the pending push; false when none was pending. The caller pushes the popup,
    // then PushBar.
    bool TakePendingPush();
    // The frame where the shows since the last push would have left it, then the planned
    // icons, drawn, kept within the work area and shown or hidden.
    void PushBar();

private:
    void SyncIndicators();

    CHintDlg* m_pBar = nullptr;
    // The bar's top layer, which holds the icons.
    CHintTopDlg* m_pBarTop = nullptr;
    nuv::PresentationSchedule m_presentation;
    nuv::IndicatorPlan m_indicators;
    // The most icons a show since the last push had: a bar shown that wide in between
    // would have been pulled back into the work area.
    int m_widestIndicatorCount = 0;
};
