#include "app/FaultMessageBox.h"

#include "app/ServiceFaultReport.h"

#include <array>
#include <cstring>

namespace {

constexpr int kTextId = 0xFFFF;
// Dialog units: the text's width, the margins and the button's size.
constexpr short kTextWidth = 280;
constexpr short kMargin = 10;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;

// A dialog template with its items, written into aligned words as Windows reads it.
class DialogTemplate {
public:
    void Dialog(DWORD style, short items, short width, short height, const wchar_t* title,
                short points, const wchar_t* font) {
        Put(DLGTEMPLATE{style, 0, static_cast<WORD>(items), 0, 0, width, height});
        Word(0); // no menu
        Word(0); // the dialog class
        Text(title);
        Word(static_cast<WORD>(points));
        Text(font);
    }
    void Item(DWORD style, short x, short y, short width, short height, WORD id, WORD atom,
              const wchar_t* text) {
        Align();
        Put(DLGITEMTEMPLATE{style | WS_CHILD | WS_VISIBLE, 0, x, y, width, height, id});
        Word(0xFFFF);
        Word(atom);
        Text(text);
        Word(0); // no creation data
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    template <typename T> void Put(const T& value) {
        std::memcpy(&m_words[m_used], &value, sizeof value);
        m_used += (sizeof value + 1) / 2;
    }
    void Word(WORD word) { m_words[m_used++] = word; }
    void Text(const wchar_t* text) {
        do {
            Word(static_cast<WORD>(*text));
        } while (*text++);
    }
    void Align() { m_used += m_used % 2; }

    alignas(DWORD) std::array<WORD, 256> m_words{};
    std::size_t m_used = 0;
};

// Fits the text's control, the button and the box to the text's height.
void Arrange(HWND box, const wchar_t* text) {
    RECT units{kMargin, kMargin, kMargin + kTextWidth, kButtonHeight};
    MapDialogRect(box, &units);
    HWND label = GetDlgItem(box, kTextId);
    RECT measured{0, 0, units.right - units.left, 0};
    if (HDC dc = GetDC(label)) {
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
    }
    const int margin = units.left;
    const int buttonHeight = units.bottom;
    SetWindowPos(label, nullptr, margin, margin, measured.right, measured.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT button{0, 0, kButtonWidth, kButtonHeight};
    MapDialogRect(box, &button);
    const int clientWidth = measured.right + 2 * margin;
    const int buttonTop = margin + measured.bottom + margin;
    SetWindowPos(GetDlgItem(box, IDOK), nullptr, (clientWidth - button.right) / 2, buttonTop,
                 button.right, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{0, 0, clientWidth, buttonTop + buttonHeight + margin};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(box, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOACTIVATE);
}

bool g_answered = false;

INT_PTR CALLBACK BoxProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        g_answered = true;
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

} // namespace

FaultMessageBox::FaultMessageBox() {
    DialogTemplate dialog;
    dialog.Dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 2,
                  kTextWidth + 2 * kMargin, 3 * kMargin + kButtonHeight, L"", 9, L"MS Shell Dlg");
    // The predefined classes by their atoms: 0x0082 static, 0x0080 button.
    dialog.Item(SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kTextWidth, kMargin, kTextId, 0x0082, L"");
    dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, kMargin, 2 * kMargin, kButtonWidth, kButtonHeight,
                IDOK, 0x0080, L"OK");
    m_box.reset(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), HWND_MESSAGE,
                                           &BoxProcedure, 0));
}

void FaultMessageBox::Show(const wchar_t* text, HANDLE shown) {
    HWND box = m_box.get();
    SetParent(box, nullptr);
    SetDlgItemTextW(box, kTextId, text);
    Arrange(box, text);
    // Found by its caption only once it is whole.
    SetWindowTextW(box, kReportCaption);
    ShowWindow(box, SW_SHOW);
    SetForegroundWindow(box);
    SetEvent(shown);
    MSG message;
    while (!g_answered && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(box, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}
