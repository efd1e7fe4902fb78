#include "app/StarDlg.h"

#include "app/ExeFolder.h"
#include "app/OsFamily.h"
#include "display/NUVDlg.h"
#include "display/OsdDialog.h"
#include "resources/resource.h"

namespace {

constexpr wchar_t kControllerTitle[] = L"VORNNUV";
constexpr wchar_t kImagesSubfolder[] = L"images\\";

} // namespace

CStarDlg::CStarDlg() : CDialogEx(IDD_NUV_DIALOG) {}

BOOL CStarDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(kControllerTitle);
    // The installer's close helper may run at a lower integrity level than NUV: its
    // WM_CLOSE, and no other message of such a program, gets through.
    ChangeWindowMessageFilterEx(m_hWnd, WM_CLOSE, MSGFLT_ALLOW, nullptr);
    ImageFolder = GetExeFolder() + kImagesSubfolder;
    m_bar.CreateBar(this);
    InitService();
    BindKeyboardLibrary();
    InitIndicatorBar();
    m_osFamily = DetectOsFamily();
    return TRUE;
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
        PlaceIndicatorBar();
    }
    return CDialogEx::WindowProc(message, wParam, lParam);
}

void CStarDlg::OnWindowPosChanging(WINDOWPOS* pos) {
    // The modal loop's attempt to show the dialog ends here: the controller is never
    // visible.
    pos->flags &= ~SWP_SHOWWINDOW;
    Default();
}

BOOL CStarDlg::DestroyWindow() {
    m_service.StopNotifications();
    return CDialogEx::DestroyWindow();
}

LRESULT CStarDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
    const nuv::NotifyKind kind = nuv::KindOfNotification(wParam);
    const auto code = static_cast<unsigned int>(lParam);
    // What earlier notifications showed is not held back while a handler waits.
    if (nuv::NotificationMayWait(kind, code)) {
        PresentPending();
    }
    switch (kind) {
    case nuv::NotifyKind::Event:
        DispatchEvent(code);
        break;
    case nuv::NotifyKind::ReinitAudio:
        m_service.ReinitAudio();
        break;
    case nuv::NotifyKind::Ignored:
        break;
    }
    if (m_bar.PushPending() && m_bar.PushDue(NotificationWaiting(), GetTickCount64())) {
        PresentPending();
    }
    return 0;
}

bool CStarDlg::NotificationWaiting() const {
    MSG waiting;
    return PeekMessageW(&waiting, m_hWnd, WM_SERVICE_NOTIFY, WM_SERVICE_NOTIFY,
                        PM_NOREMOVE | PM_NOYIELD) != FALSE;
}

void CStarDlg::ShowPopupPicture(const std::wstring& path) {
    if (m_pPopup) {
        m_pPopup->TakePicture(path);
    }
    m_bar.PictureTaken(GetTickCount64());
}

void CStarDlg::PresentPending() {
    if (!m_bar.TakePendingPush()) {
        return;
    }
    if (m_pPopup) {
        m_pPopup->Present();
    }
    m_bar.PushBar();
}
