// The small child window that shows one indicator on the bar: a two-frame picture read
// from a file (left half normal, right half highlighted), hover highlighting, a tooltip
// and a click reported to the parent with WM_INDICATOR_CLICK. The object deletes itself
// when its window is destroyed.
#pragma once

#include "display/core/ButtonState.h"
#include "wndclass/ToolTipCtrl.h"
#include "wndclass/Wnd.h"

#include <string>

class CImgButton : public CWnd {
public:
    virtual BOOL CreateButton(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The picture file drawn from the next paint on; empty draws nothing. The caller
    // invalidates the button.
    void SetPicturePath(const std::wstring& path) { m_strPicturePath = path; }
    const std::wstring& PicturePath() const { return m_strPicturePath; }
    // The tooltip's text for the whole button.
    void SetTipText(const wchar_t* text) { m_toolTip.UpdateTipText(text, this, 0); }
    HWND ToolTipWindow() const { return m_toolTip.GetSafeHwnd(); }
    const nuv::ImgButtonState& State() const { return m_state; }

protected:
    void PostNcDestroy() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnCreate();
    void OnMouseMove(WPARAM flags, int x, int y);
    void OnMouseLeave();
    void OnLButtonDown();
    void OnLButtonUp();
    void OnSetFocus();
    void OnKillFocus();
    void OnPaint();

    nuv::ImgButtonState m_state;
    std::wstring m_strPicturePath;
    CToolTipCtrl m_toolTip;
};
