#include "app/StarDlg.h"

#include "app/OsFamily.h"
#include "app/ServiceFaultReport.h"
#include "app/ServiceStart.h"
#include "app/core/EventTable.h"
#include "app/core/StartupIndicators.h"
#include "display/OsdDialog.h"
#include "resources/resource.h"

namespace {

constexpr wchar_t kControllerTitle[] = L"VORNNUV";

} // namespace

CStarDlg::CStarDlg() : CDialogEx(IDD_NUV_DIALOG) {}

BOOL CStarDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(kControllerTitle);
    // The installer's close helper may run at a lower integrity level than NUV: its
    // WM_CLOSE, and no other message of such a program, gets through.
    ChangeWindowMessageFilterEx(m_hWnd, WM_CLOSE, MSGFLT_ALLOW, nullptr);
    m_screen.CreateBar(this);
    InitService();
    m_backlight.BindKeyboardLibrary();
    m_screen.InitIndicatorBar();
    m_osFamily = DetectOsFamily();
    return TRUE;
}

void CStarDlg::InitService() {
    // A library NUV cannot use is not the service saying "unsupported": the user learns
    // which file and why, and nothing in it is called.
    if (!m_api.FaultMessage().empty()) {
        ReportUnusableLibrary(m_hWnd, m_api.FaultMessage());
        OnCancel();
        return;
    }
    const std::optional<StartupWords> words = StartService(m_api, m_hWnd);
    if (!words) {
        MessageBox(L"     No Support!     ", L"NUV", MB_OK | MB_ICONWARNING);
        OnCancel();
        return;
    }
    // The bar is hidden while it is filled; InitIndicatorBar sizes and shows it.
    for (const nuv::EventIndicator* indicator :
         nuv::StartupIndicatorsFor(words->state, words->status)) {
        m_screen.AddIndicator(*indicator);
    }
    m_lockKeys.ShowCapsLock(LockKeys::Show::BarOnly);
    m_lockKeys.ShowNumLock(LockKeys::Show::BarOnly);
    m_lockKeys.ShowScrollLock(LockKeys::Show::BarOnly);
    m_api.StartNUVAPIEvent();
}

bool CStarDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        *result = 0;
        return true;
    case WM_HELP:
        *result = TRUE;
        return true;
    case WM_SERVICE_NOTIFY:
        *result = OnServiceNotify(wParam, lParam);
        return true;
    case WM_TIMER:
        OnTimer(wParam);
        *result = 0;
        return true;
    }
    return CDialogEx::OnWndMsg(message, wParam, lParam, result);
}

BOOL CStarDlg::PreTranslateMessage(MSG* pMsg) {
    if (IsSwallowedDialogKey(*pMsg)) {
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(pMsg);
}

LRESULT CStarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) {
        m_screen.PlaceIndicatorBar();
    }
    return CDialogEx::WindowProc(message, wParam, lParam);
}

void CStarDlg::OnTimer(UINT_PTR) {
    m_screen.OnBarTimer();
    Default();
}

void CStarDlg::OnWindowPosChanging(WINDOWPOS* pos) {
    // The modal loop's attempt to show the dialog ends here: the controller is never
    // visible.
    pos->flags &= ~SWP_SHOWWINDOW;
    Default();
}

BOOL CStarDlg::DestroyWindow() {
    // Harmless when the service was never started.
    m_api.StopNUVAPIEvent();
    return CDialogEx::DestroyWindow();
}

LRESULT CStarDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
    const nuv::Notification notification =
        nuv::ReadNotification(wParam, static_cast<std::uint32_t>(lParam));
    // What earlier notifications showed is not held back while a handler waits.
    if (notification.mayWait) {
        m_screen.PresentPending();
    }
    switch (notification.kind) {
    case nuv::NotifyKind::Event:
        DispatchEvent(notification.event);
        break;
    case nuv::NotifyKind::ReinitAudio:
        m_api.InitAudio();
        break;
    case nuv::NotifyKind::Ignored:
        break;
    }
    if (m_screen.PushPending() && m_screen.PushDue(NotificationWaiting())) {
        m_screen.PresentPending();
    }
    return 0;
}

bool CStarDlg::NotificationWaiting() const {
    MSG waiting;
    return PeekMessageW(&waiting, m_hWnd, WM_SERVICE_NOTIFY, WM_SERVICE_NOTIFY,
                        PM_NOREMOVE | PM_NOYIELD) != FALSE;
}

void CStarDlg::DispatchEvent(const nuv::EventEntry& event) {
    // Every event first empties the popup's percentage text; a readout's text shows at
    // the popup's next rendering.
    m_screen.SetPercentText({});
    switch (event.kind) {
    case nuv::EventKind::Nothing:
        break;
    case nuv::EventKind::CapsLock:
        m_lockKeys.ShowCapsLock(LockKeys::Show::BarAndPopup);
        break;
    case nuv::EventKind::NumLock:
        m_lockKeys.ShowNumLock(LockKeys::Show::BarAndPopup);
        break;
    case nuv::EventKind::ScrollLock:
        m_lockKeys.ShowScrollLock(LockKeys::Show::BarAndPopup);
        break;
    case nuv::EventKind::Picture:
        ChangeBar(event);
        m_screen.ShowPopupPicture(event.picture);
        break;
    case nuv::EventKind::Brightness:
        m_levels.ShowBrightness(m_osFamily);
        break;
    case nuv::EventKind::Volume:
        m_levels.ShowVolume(m_osFamily);
        break;
    case nuv::EventKind::Mute:
        m_levels.ShowMute(m_osFamily);
        break;
    case nuv::EventKind::FamilyMenu:
        if (const wchar_t* picture = nuv::MenuPictureFor(m_osFamily)) {
            m_screen.ShowPopupPicture(picture);
        }
        break;
    case nuv::EventKind::LaunchCamera:
        m_actions.LaunchCameraApp(m_osFamily);
        break;
    case nuv::EventKind::CloseCamera:
        m_actions.CloseCameraApp();
        break;
    case nuv::EventKind::ToggleCamera:
        m_actions.ToggleCamera(m_osFamily);
        break;
    case nuv::EventKind::DisplayPower:
        m_actions.ToggleDisplayPower(m_hWnd);
        break;
    case nuv::EventKind::Backlight:
        m_backlight.Show();
        break;
    }
}

void CStarDlg::ChangeBar(const nuv::EventEntry& event) {
    if (event.bar == nuv::BarChange::Add) {
        if (const nuv::EventIndicator* indicator = nuv::FindEventIndicator(event.indicatorId)) {
            m_screen.AddIndicator(*indicator);
        }
    } else if (event.bar == nuv::BarChange::Remove) {
        m_screen.RemoveIndicator(event.indicatorId);
    }
}
