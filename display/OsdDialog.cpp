#include "display/OsdDialog.h"

namespace {

// WS_CHILD | DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK go, WS_POPUP | WS_CLIPSIBLINGS |
// WS_CLIPCHILDREN come.
constexpr DWORD kStyleRemoved = 0x4000004C;
constexpr DWORD kStyleAdded = 0x86000000;

} // namespace

bool IsSwallowedDialogKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN);
}

BOOL COsdDialog::PreTranslateMessage(MSG* pMsg) {
    if (IsSwallowedDialogKey(*pMsg)) {
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(pMsg);
}

void COsdDialog::PreSubclassWindow() {
    ModifyStyle(kStyleRemoved, kStyleAdded, 0);
    CDialogEx::PreSubclassWindow();
}

void COsdDialog::PostNcDestroy() {
    delete this;
}
