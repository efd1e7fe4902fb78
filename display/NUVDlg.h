// The popup: one borderless, topmost, per-pixel-alpha tool window that shows one
// picture, with an optional percentage text over it, at screen point (50, 60) and hides
// itself 2500 ms after it was last shown.
#pragma once

#include "display/GdiplusPtr.h"
#include "display/OsdDialog.h"

#include <string>

class CNUVDlg : public COsdDialog {
public:
    CNUVDlg();

    BOOL DestroyWindow() override;

    // What the controller does to show a picture: the picture is replaced by the file's,
    // the hide timer restarted, the surface rendered and the window shown. A file that
    // gives no picture leaves the window as it is.
    void ShowPicture(const std::wstring& path);
    // Restarts the hide timer when there is a picture.
    void RestartHideTimer();
    // Draws the picture and the text and pushes them to the window; false when nothing
    // was pushed (no picture, or no surface for it).
    bool RenderPopup();

    BLENDFUNCTION m_blend = {};
    nuv::ImagePtr m_pPicture;
    UINT_PTR m_nHideTimerId = 1;
    UINT m_nHideDelay = 2500;
    std::wstring m_strPercent;

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnTimer(UINT_PTR id);
    void DrawPercentText(Gdiplus::GpGraphics* graphics, int width, int height);
};
