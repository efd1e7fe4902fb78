// The indicator bar's frame: a per-pixel-alpha layered window that draws the bar's
// half-transparent background in three slices, can be dragged, stores its position in
// the profile and decides whether the bar is visible. Its top layer holds the icons.
#pragma once

#include "display/GdiplusPtr.h"
#include "display/OsdDialog.h"

#include <optional>
#include <utility>

class CHintTopDlg;

class CHintDlg : public COsdDialog {
public:
    CHintDlg();

    BOOL DestroyWindow() override;

    // The background picture; given before the window is created.
    void SetBarPicture(nuv::ImagePtr picture) { m_pBarPicture = std::move(picture); }
    // The number of icon slots the next render draws the frame for.
    void SetIndicatorCount(int count) { m_nIndicatorCount = count; }
    int IndicatorCount() const { return m_nIndicatorCount; }
    // The top layer while its window lives, or null.
    CHintTopDlg* TopLayer() const;

    // Sizes the frame for m_nIndicatorCount slots and draws its background, unless it
    // was last rendered for that count (the icons are the top layer's).
    void RenderBar();
    // Keeps the frame within the work area's width and shows the bar when
    // "State"/"Desktop" is 8 and it has slots, or hides it.
    void FitAndShow();
    // Moves the frame to where rendering it for that many slots and FitAndShow would
    // have left it: a frame that grew beyond the work area's width was pulled back left,
    // and it stays there when it shrinks again.
    void FitAsIfRendered(int slots);

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnCreate();
    void OnSize(int cx, int cy);
    void OnLButtonDown(int x, int y);
    void OnMoving(RECT* proposal);
    void OnMove(int x, int y);
    BOOL OnSetCursor();

    CHintTopDlg* m_pTopDlg = nullptr;
    nuv::ImagePtr m_pBarPicture;
    BLENDFUNCTION m_blend = {};
    BOOL m_bSavePending = FALSE;
    RECT m_rcLastGood = {};
    RECT m_rcDragArea = {};
    BOOL m_bMovable = TRUE;
    int m_nIndicatorCount = 12;
    HWND m_hTopWnd = nullptr;
    // The slot count of the last render that reached the window.
    std::optional<int> m_renderedCount;
};
