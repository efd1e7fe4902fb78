// The controller: the program's hidden main dialog, run modally by the application. It
// binds the service library and starts its notifications, fills the indicator bar with
// the states found at start, binds the keyboard lighting library for the backlight
// popup, keeps the bar placed and visible, and handles the service's notifications.
#pragma once

#include "app/NUVAPI.h"
#include "app/core/IndicatorPlan.h"
#include "app/core/PresentationSchedule.h"
#include "kblight/include/KELVKB_DLL.h"
#include "wndclass/Dialog.h"

#include <string>

class CHintDlg;
class CHintTopDlg;
class CNUVDlg;
struct LockKey;
namespace nuv {
struct EventEntry;
}

class CStarDlg : public CDialogEx {
public:
    // The lighting library's exports, in the calling convention its header names (the
    // Windows API's, which on x86 differs from the compiler's default).
    using GetBacklightFn = int(KELVKB_CALL*)();
    using GetFirmwareVersionFn = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*);

    CStarDlg();

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void InitService();
    void BindKeyboardLibrary();
    void InitIndicatorBar();
    void PlaceIndicatorBar();
    // The one way an event handler shows a picture (full path): the popup takes it and
    // the bar its icon count at once; both reach the screen when the notification queue
    // is through (see app/core/PresentationSchedule.h): the popup shows the picture, the
    // bar is resized to its icons and shown or hidden.
    void ShowPopupPicture(const std::wstring& path);
    // The bar's icons as events change them: at once in the plan, on the bar's top layer
    // when the screen is pushed (see app/core/IndicatorPlan.h).
    void AddIndicator(const std::wstring& picturePath, int id, const wchar_t* tooltip);
    void RemoveIndicator(int id);

    // Lock-key readouts: the key's toggle state adds or removes its bar icon; unless
    // quiet, the popup then shows the key's picture for on or off.
    void ShowCapsLock(int quiet);
    void ShowNumLock(int quiet);
    void ShowScrollLock(int quiet);

    // Level readouts, on Windows 7 only: the service's level as a picture with its
    // percentage text; mute shows the volume instead while not muted.
    void ShowVolume();
    void ShowBrightness();
    void ShowMute();

    // The camera key switches the camera device or application and tells the service;
    // the display key switches the displays off.
    void ToggleCamera();
    void ToggleDisplayPower();

    LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
    void DispatchEvent(unsigned int code);

    std::wstring ImageFolder;
    CNUVAPI m_api;
    CHintDlg* m_pBar = nullptr;
    CHintTopDlg* m_pBarTop = nullptr;
    // Loaded once and kept until the program ends.
    HMODULE m_hKbLib = nullptr;
    GetBacklightFn m_pfnGetBacklight = nullptr;
    GetFirmwareVersionFn m_pfnGetFirmwareVersion = nullptr;
    unsigned char m_backlightScale = 0;

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnTimer(UINT_PTR id);
    void OnWindowPosChanging(WINDOWPOS* pos);
    void CreateIndicatorBar();
    // Pushes the popup and the bar when a show is pending.
    void PresentPending();
    // Gives the top layer the planned icons.
    void SyncIndicators();
    // Whether another WM_SERVICE_NOTIFY waits in the queue.
    bool NotificationWaiting() const;
    void ShowLockKey(const LockKey& key, int quiet);
    void ShowLevel(int level, const std::wstring& pictureName);
    void ChangeBar(const nuv::EventEntry& event);
    void ShowBacklightLevel();
    CNUVDlg* Popup() const;

    nuv::PresentationSchedule m_presentation;
    nuv::IndicatorPlan m_indicators;
    // The most icons a show since the last push had: a bar shown that wide in between
    // would have been pulled back into the work area.
    int m_widestIndicatorCount = 0;
};
