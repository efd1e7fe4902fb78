#include "wndclass/Dialog.h"

namespace {

// Dialog windows get their behaviour from the bound object; the dialog procedure
// itself leaves every message to the dialog manager.
INT_PTR CALLBACK PassiveDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

constexpr wchar_t kDialogClass[] = L"#32770";

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

} // namespace

bool WalkPreTranslateTree(MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) {
            return true;
        }
    }
    return false;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    HWND created = nullptr;
    {
        CreationBinding binding(this, kDialogClass);
        created = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                                     parent ? parent->m_hWnd : nullptr, PassiveDialogProc, 0);
    }
    return created != nullptr && m_hWnd == created;
}

INT_PTR CDialog::DoModal() {
    m_continueModal = true;
    m_modalResult = -1;
    if (!Create(m_templateId, m_pParentWnd)) {
        m_continueModal = false;
        return -1;
    }
    if (m_continueModal) {
        RunModalLoop();
    }
    DestroyWindow();
    return m_modalResult;
}

void CDialog::RunModalLoop() {
    bool showPending = true;
    MSG msg;
    while (m_continueModal) {
        if (showPending && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Once the queue first runs dry the loop shows its dialog.
            showPending = false;
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends the dialog; the quit request stays for whoever runs next.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        if (!WalkPreTranslateTree(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    m_continueModal = false;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    if (m_continueModal) {
        m_continueModal = false;
        // Wakes the modal loop so that it sees the end at once.
        PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd || !IsInputMessage(pMsg->message) ||
        (pMsg->hwnd != m_hWnd && !IsChild(m_hWnd, pMsg->hwnd))) {
        return FALSE;
    }
    return IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_INITDIALOG:
        *result = OnInitDialog();
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            *result = 0;
            return true;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            *result = 0;
            return true;
        }
        break;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint) {
    m_background.reset(CreateSolidBrush(color));
    if (repaint && m_hWnd) {
        Invalidate(TRUE);
    }
}

bool CDialogEx::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_CTLCOLORDLG && m_background) {
        *result = reinterpret_cast<LRESULT>(m_background.get());
        return true;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}
