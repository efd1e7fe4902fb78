// The controller: the program's hidden main dialog, run modally by the application. It
// binds the service library and starts its notifications, fills the indicator bar with
// the states found at start, binds the keyboard lighting library for the backlight
// popup, keeps the bar placed and visible, and handles the service's notifications.
#pragma once

#include "app/IndicatorBarPresenter.h"
#include "app/KeyboardLibrary.h"
#include "app/ServiceSession.h"
#include "app/core/OsFamily.h"
#include "wndclass/Dialog.h"

#include <string>

class CNUVDlg;
struct LockKey;
namespace nuv {
struct EventEntry;
}

class CStarDlg : public CDialogEx {
public:
    CStarDlg();

    // The popup every picture is shown on; the application creates it once the
    // controller exists and destroys it after the controller has ended.
    void SetPopup(CNUVDlg* popup) { m_pPopup = popup; }

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // What a lock-key readout changes: the bar only at start-up, the bar and then the
    // popup for an event.
    enum class LockKeyShow { BarAndPopup, BarOnly };

    void InitService();
    void BindKeyboardLibrary();
    void InitIndicatorBar();
    void PlaceIndicatorBar();
    // The one way an event handler shows a picture (full path): the popup takes it and
    // the bar its icon count at once; both reach the screen when the notification queue
    // is through (see app/core/PresentationSchedule.h): the popup shows the picture, the
    // bar is resized to its icons and shown or hidden.
    void ShowPopupPicture(const std::wstring& path);
    void AddIndicator(const std::wstring& picturePath, int id, const wchar_t* tooltip);
    void RemoveIndicator(int id);

    // Lock-key readouts: the key's toggle state adds or removes its bar icon, and for an
    // event the popup then shows the key's picture for on or off.
    void ShowCapsLock(LockKeyShow show);
    void ShowNumLock(LockKeyShow show);
    void ShowScrollLock(LockKeyShow show);
    void ShowLockKey(const LockKey& key, LockKeyShow show);

    // Level readouts, on Windows 7 only: the service's level as a picture with its
    // percentage text; mute shows the volume instead while not muted.
    void ShowVolume();
    void ShowBrightness();
    void ShowMute();
    void ShowLevel(int level, const std::wstring& pictureName);

    // The camera key switches the camera device or application and tells the service;
    // the display key switches the displays off.
    void ToggleCamera();
    void ToggleDisplayPower();

    LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
    void DispatchEvent(unsigned int code);
    void ChangeBar(const nuv::EventEntry& event);
    void ShowBacklightLevel();

    void OnTimer(UINT_PTR id);
    void OnWindowPosChanging(WINDOWPOS* pos);
    // Pushes the popup and the bar when a show is pending.
    void PresentPending();
    // Whether another WM_SERVICE_NOTIFY waits in the queue.
    bool NotificationWaiting() const;

    std::wstring ImageFolder;
    ServiceSession m_service;
    IndicatorBarPresenter m_bar;
    KeyboardLibrary m_keyboardLibrary;
    // Set once at the end of start-up, before any service event is handled.
    nuv::OsFamily m_osFamily = nuv::OsFamily::Unknown;
    CNUVDlg* m_pPopup = nullptr;
};
