// The behaviour shared by the program's on-screen dialogs (popup, bar frame, bar top
// layer): the style change before subclassing, Esc and Enter swallowed, and the object
// deleted once its window is gone. Such dialogs live on the heap; their owners destroy
// the window and never delete the object.
#pragma once

#include "wndclass/Dialog.h"

// A WM_KEYDOWN of Esc or Enter, which no dialog of the program lets through: none of
// them is ever ended or defaulted by these keys.
bool IsSwallowedDialogKey(const MSG& msg);

class COsdDialog : public CDialogEx {
public:
    using CDialogEx::CDialogEx;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
};
