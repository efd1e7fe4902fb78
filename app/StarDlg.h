// The controller: the program's hidden main dialog, run modally by the application. It
// creates the classes that do the work and routes its messages to them: the service
// library's binding (CNUVAPI) and its notifications, the popup and the indicator bar
// (OnScreenDisplay), the lock-key, level and backlight readouts and the system actions.
#pragma once

#include "app/BacklightReadout.h"
#include "app/LevelReadouts.h"
#include "app/LockKeys.h"
#include "app/NUVAPI.h"
#include "app/OnScreenDisplay.h"
#include "app/SystemActions.h"
#include "common/core/OsFamily.h"
#include "wndclass/Dialog.h"

class CNUVDlg;
namespace nuv {
struct EventEntry;
}

class CStarDlg : public CDialogEx {
public:
    CStarDlg();

    // The popup every picture is shown on; the application creates it once the
    // controller exists and destroys it after the controller has ended.
    void SetPopup(CNUVDlg* popup) { m_screen.SetPopup(popup); }

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Starts the service library and puts the states found then on the bar before its
    // notifications begin; ends the dialog when the library cannot be used.
    void InitService();

    LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
    void DispatchEvent(const nuv::EventEntry& event);
    void ChangeBar(const nuv::EventEntry& event);
    // The bar's timer is the controller's only one.
    void OnTimer(UINT_PTR id);
    void OnWindowPosChanging(WINDOWPOS* pos);
    // Whether another WM_SERVICE_NOTIFY waits in the queue.
    bool NotificationWaiting() const;

    CNUVAPI m_api;
    OnScreenDisplay m_screen;
    LockKeys m_lockKeys{m_screen};
    LevelReadouts m_levels{m_api, m_screen};
    BacklightReadout m_backlight{m_screen};
    SystemActions m_actions{m_api};
    // Set once at the end of start-up, before any service event is handled.
    nuv::OsFamily m_osFamily = nuv::OsFamily::Unknown;
};
