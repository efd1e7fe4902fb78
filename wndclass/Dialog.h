// Dialogs built from the program's dialog templates: modeless with Create, or modal
// with DoModal, which runs a modal loop of this layer so that every message passes
// PreTranslateMessage of the dialogs it concerns before it is dispatched.
#pragma once

#include "common/win/UniqueHandle.h"
#include "wndclass/Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Creates the window, runs the modal loop until EndDialog, destroys the window and
    // returns the value given to EndDialog (-1 when the window could not be created).
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void RunModalLoop();

    UINT m_templateId;
    CWnd* m_pParentWnd;
    bool m_continueModal = false;
    INT_PTR m_modalResult = -1;
};

// A dialog that can paint its background in a colour of its own.
class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;

    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    win::UniqueBrush m_background;
};

// Offers a message to PreTranslateMessage of the bound windows from msg.hwnd up through
// its parents and owners; true when one of them consumed it.
bool WalkPreTranslateTree(MSG* msg);
