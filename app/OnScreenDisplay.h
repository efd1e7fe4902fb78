// What the controller and its readouts change on the screen: the popup's picture and
// text and the indicator bar's icons, named by picture file names in the program's images
// folder. A show is taken at once; the popup and the bar reach the screen together when
// the controller pushes them (app/core/PresentationSchedule.h). The bar is kept placed
// on the work area and shown while the user wants it on the desktop.
#pragma once

#include "app/IndicatorBarPresenter.h"

#include <string>

class CNUVDlg;
class CWnd;
namespace nuv {
struct EventIndicator;
}

class OnScreenDisplay {
public:
    // The popup every picture is shown on; null shows none.
    void SetPopup(CNUVDlg* popup) { m_pPopup = popup; }
    // Creates the bar, hidden, with the owner as its owner window; the owner also gets
    // the bar's timer, whose WM_TIMER it passes to OnBarTimer.
    void CreateBar(CWnd* owner);

    // Empties the popup's percentage text, or sets the text the next show carries.
    void SetPercentText(const std::wstring& text);
    // The one way a picture is shown: the popup takes it and the bar its icon count at
    // once; both reach the screen with the next push.
    void ShowPopupPicture(const std::wstring& fileName);
    void AddIndicator(const wchar_t* barPicture, int id, const wchar_t* tooltip);
    void AddIndicator(const nuv::EventIndicator& indicator);
    void RemoveIndicator(int id);

    bool PushPending() const { return m_bar.PushPending(); }
    // After a notification: whether what is pending is pushed now.
    bool PushDue(bool notificationsWaiting) const;
    // Pushes the popup and the bar when a show is pending.
    void PresentPending();

    // At the end of start-up: the planned icons drawn, the bar placed, and shown (with
    // its timer started) only while "State"/"Desktop" asks for it and it has an icon.
    void InitIndicatorBar();
    // Moves the bar to the stored percentages of the work area.
    void PlaceIndicatorBar();
    // The bar's timer: the bar is shown again while it has an icon.
    void OnBarTimer();

private:
    // The program's folder followed by "images\": every picture named here is in it.
    std::wstring ImageFolder;
    CWnd* m_pOwner = nullptr;
    CNUVDlg* m_pPopup = nullptr;
    IndicatorBarPresenter m_bar;
};
