// The window-class layer on real Win32 under Wine: binding from creation, messages in
// their order, self-deletion, failed creation, overrides that throw, the modal loop with
// PreTranslateMessage, the registry profile, the dialog background colour and the tooltip
// wrapper.
#include "common/win/UniqueHandle.h"
#include "wndclass/Dialog.h"
#include "wndclass/ToolTipCtrl.h"
#include "wndclass/WinApp.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 1;
constexpr int kEditId = 100;
constexpr UINT WM_TEST_END = WM_APP + 5;

std::string Name(UINT message) {
    switch (message) {
    case WM_NCCREATE:
        return "WM_NCCREATE";
    case WM_CREATE:
        return "WM_CREATE";
    case WM_INITDIALOG:
        return "WM_INITDIALOG";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    }
    return {};
}

// Records the layer's calls and the messages named above, in order.
template <typename Base> class Recording : public Base {
public:
    using Base::Base;
    std::vector<std::string> log;
    bool* deleted = nullptr;
    bool selfDeleting = false;
    bool failCreate = false;

    ~Recording() override {
        if (deleted) {
            *deleted = true;
        }
    }

protected:
    void PreSubclassWindow() override {
        log.push_back("PreSubclassWindow");
        Base::PreSubclassWindow();
    }
    void PostNcDestroy() override {
        log.push_back("PostNcDestroy");
        if (selfDeleting) {
            delete this;
        }
    }
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const std::string name = Name(message);
        if (!name.empty()) {
            log.push_back(name);
        }
        if (message == WM_CREATE && failCreate) {
            *result = -1;
            return true;
        }
        return Base::OnWndMsg(message, wParam, lParam, result);
    }
};

const wchar_t* PlainClass() {
    return AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
}

TEST(WindowBinding, PreSubclassWindowRunsBeforeTheWindowsFirstMessages) {
    Recording<CWnd> wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, PlainClass(), L"bound", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    const std::vector<std::string> expected = {"PreSubclassWindow", "WM_NCCREATE", "WM_CREATE"};
    EXPECT_EQ(wnd.log, expected);
    const HWND hwnd = wnd.m_hWnd;
    wnd.log.clear();
    EXPECT_TRUE(wnd.DestroyWindow());
    const std::vector<std::string> destroyed = {"WM_DESTROY", "WM_NCDESTROY", "PostNcDestroy"};
    EXPECT_EQ(wnd.log, destroyed);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// A dialog whose PreSubclassWindow changes its style, as the program's dialogs do.
class RestyledDialog : public Recording<CDialog> {
public:
    RestyledDialog() : Recording<CDialog>(kTemplate) {}

protected:
    void PreSubclassWindow() override {
        ModifyStyle(WS_CAPTION | DS_SETFONT | DS_FIXEDSYS, WS_CLIPCHILDREN);
        Recording<CDialog>::PreSubclassWindow();
    }
    BOOL OnInitDialog() override {
        log.push_back("OnInitDialog");
        return Recording<CDialog>::OnInitDialog();
    }
};

TEST(WindowBinding, DialogFromTemplateIsBoundBeforeCreateAndInitialisedLast) {
    auto* dialog = new RestyledDialog;
    bool deleted = false;
    dialog->deleted = &deleted;
    dialog->selfDeleting = true;
    ASSERT_TRUE(dialog->Create(kTemplate, nullptr));
    const std::vector<std::string> expected = {"PreSubclassWindow", "WM_NCCREATE", "WM_CREATE",
                                               "WM_INITDIALOG", "OnInitDialog"};
    EXPECT_EQ(dialog->log, expected);
    const DWORD style = dialog->GetStyle();
    EXPECT_EQ(style & WS_CAPTION, 0u);
    EXPECT_EQ(style & DS_SETFONT, 0u);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(GetDlgItem(dialog->m_hWnd, kEditId), nullptr);
    // The object deletes itself once its window is gone.
    dialog->DestroyWindow();
    EXPECT_TRUE(deleted);
}

TEST(WindowBinding, WindowDestroyedDuringItsCreationStaysWithItsCreator) {
    auto* wnd = new Recording<CWnd>;
    bool deleted = false;
    wnd->deleted = &deleted;
    wnd->selfDeleting = true;
    wnd->failCreate = true;
    EXPECT_FALSE(wnd->CreateEx(0, PlainClass(), L"failing", WS_POPUP, RECT{0, 0, 10, 10}, nullptr,
                               0, nullptr));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(wnd->m_hWnd, nullptr);
    EXPECT_EQ(std::count(wnd->log.begin(), wnd->log.end(), "PostNcDestroy"), 0);
    delete wnd;
    EXPECT_TRUE(deleted);
}

// What this thread writes to the debugger output while the object lives. OutputDebugString
// raises an exception that carries the text (wide, and narrow after it or alone), which a
// vectored handler sees before the system's own handler takes it.
class DebuggerOutput {
public:
    DebuggerOutput() : m_handler(AddVectoredExceptionHandler(1, &OnException)) { t_output = this; }
    ~DebuggerOutput() { t_output = nullptr; }
    DebuggerOutput(const DebuggerOutput&) = delete;
    DebuggerOutput& operator=(const DebuggerOutput&) = delete;

    bool Handled() const { return m_handler.get() != nullptr; }
    // Whether the text was written, in either form.
    bool Has(const std::wstring& text) const {
        for (const std::wstring& line : m_lines) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return m_lines.size(); }

private:
    static constexpr DWORD kNarrowText = 0x40010006; // DBG_PRINTEXCEPTION_C
    static constexpr DWORD kWideText = 0x4001000A;   // DBG_PRINTEXCEPTION_WIDE_C

    static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if (t_output && record.NumberParameters >= 2) {
            if (record.ExceptionCode == kWideText) {
                t_output->m_lines.emplace_back(
                    reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]));
            } else if (record.ExceptionCode == kNarrowText) {
                const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
                wchar_t wide[2048] = {};
                MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 2047);
                t_output->m_lines.emplace_back(wide);
            }
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static thread_local DebuggerOutput* t_output;
    win::UniqueVectoredHandler m_handler;
    std::vector<std::wstring> m_lines;
};

thread_local DebuggerOutput* DebuggerOutput::t_output = nullptr;

// What the layer writes when an exception ends an override.
std::wstring HandlerReport(const std::wstring& override, const std::wstring& className,
                           const std::wstring& what) {
    return L"CWnd: an exception ended " + override + L" of a window of class \"" + className +
           L"\": " + what + L"\n";
}

// Throws from the override named, where the system called into the layer.
template <typename Base> class Throwing : public Recording<Base> {
public:
    using Recording<Base>::Recording;
    std::string throwIn;

protected:
    void PreSubclassWindow() override {
        Recording<Base>::PreSubclassWindow();
        ThrowIf("PreSubclassWindow");
    }
    void PostNcDestroy() override {
        Recording<Base>::PostNcDestroy();
        ThrowIf("PostNcDestroy");
    }
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_APP) {
            ThrowIf("WM_APP");
        }
        if (message == WM_APP + 1 && throwIn == "WM_APP+1") {
            throw 42; // not a std::exception
        }
        return Recording<Base>::OnWndMsg(message, wParam, lParam, result);
    }

private:
    void ThrowIf(const char* where) {
        if (throwIn == where) {
            throw std::runtime_error(where);
        }
    }
};

thread_local int t_createHooked = 0;

LRESULT CALLBACK CountCreations(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        ++t_createHooked;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(WindowBinding, PreSubclassWindowThatThrowsRefusesTheCreationAndTheChainGoesOn) {
    const win::UniqueHook observer(
        SetWindowsHookExW(WH_CBT, CountCreations, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(observer);
    t_createHooked = 0;
    DebuggerOutput output;
    ASSERT_TRUE(output.Handled());
    Throwing<CWnd> wnd;
    wnd.throwIn = "PreSubclassWindow";
    EXPECT_FALSE(wnd.CreateEx(0, PlainClass(), L"refused", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0,
                              nullptr));
    EXPECT_TRUE(
        output.Has(HandlerReport(L"PreSubclassWindow", PlainClass(), L"PreSubclassWindow")));
    EXPECT_EQ(t_createHooked, 1);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, L"refused"), nullptr);
    const std::vector<std::string> expected = {"PreSubclassWindow"};
    EXPECT_EQ(wnd.log, expected);

    Throwing<CDialog> dialog(kTemplate);
    dialog.throwIn = "PreSubclassWindow";
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(output.Has(HandlerReport(L"PreSubclassWindow", L"#32770", L"PreSubclassWindow")));

    // The thread's next creation is bound as usual.
    Recording<CWnd> next;
    ASSERT_TRUE(
        next.CreateEx(0, PlainClass(), L"next", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
    EXPECT_TRUE(next.DestroyWindow());
}

TEST(WindowBinding, HandlersThatThrowEndAtTheLayerReportedToTheDebugger) {
    DebuggerOutput output;
    ASSERT_TRUE(output.Handled());
    Throwing<CWnd> wnd;
    wnd.throwIn = "WM_APP";
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), L"throwing", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0,
                             nullptr));
    EXPECT_EQ(output.Count(), 0u) << "nothing is written while no handler throws";
    EXPECT_EQ(SendMessageW(wnd.m_hWnd, WM_APP, 0, 0), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_TRUE(output.Has(HandlerReport(L"WindowProc (message 0x8000)", PlainClass(), L"WM_APP")));

    wnd.throwIn = "WM_APP+1";
    EXPECT_EQ(SendMessageW(wnd.m_hWnd, WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_TRUE(output.Has(HandlerReport(L"WindowProc (message 0x8001)", PlainClass(),
                                         L"an exception that is not a std::exception")));

    wnd.throwIn = "PostNcDestroy";
    const HWND hwnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.log.back(), "PostNcDestroy");
    EXPECT_TRUE(output.Has(HandlerReport(L"PostNcDestroy", PlainClass(), L"PostNcDestroy")));
}

// A modal dialog for the loop's tests: OnInitDialog queues the test's messages.
class ModalDialog : public CDialog {
public:
    ModalDialog() : CDialog(kTemplate) {}

    bool cancelInInit = false;
    bool consumeEscape = false;
    bool closeFromOutside = false;
    bool postNothing = false;
    int cancels = 0;
    int destroys = 0;
    int lateMessages = 0;
    bool visibleInLoop = false;
    std::vector<HWND> escapeTargets;

    BOOL DestroyWindow() override {
        ++destroys;
        return CDialog::DestroyWindow();
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            escapeTargets.push_back(msg->hwnd);
            if (consumeEscape) {
                return TRUE;
            }
        }
        return CDialog::PreTranslateMessage(msg);
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        HWND edit = GetDlgItem(m_hWnd, kEditId);
        if (cancelInInit) {
            PostMessageW(m_hWnd, WM_TEST_END, 1, 0);
            OnCancel();
            return TRUE;
        }
        if (postNothing) {
            return TRUE;
        }
        if (closeFromOutside) {
            PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
            return TRUE;
        }
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        // Ends the dialog once the loop has run dry at least once.
        SetTimer(1, 100);
        return TRUE;
    }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_TEST_END) {
            ++lateMessages;
            *result = 0;
            return true;
        }
        if (message == WM_TIMER) {
            KillTimer(1);
            visibleInLoop = IsWindowVisible() != FALSE;
            EndDialog(42);
            *result = 0;
            return true;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, result);
    }
};

TEST(ModalLoop, OffersMessagesToTheDialogOwningTheirWindow) {
    ModalDialog dialog;
    dialog.consumeEscape = true;
    EXPECT_EQ(dialog.DoModal(), 42);
    ASSERT_EQ(dialog.escapeTargets.size(), 1u);
    EXPECT_NE(dialog.escapeTargets[0], nullptr);
    EXPECT_EQ(dialog.cancels, 0) << "a consumed Escape must not cancel";
    EXPECT_TRUE(dialog.visibleInLoop) << "the loop shows its dialog";
    EXPECT_EQ(dialog.destroys, 1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(ModalLoop, AnEscapeLeftToTheDialogManagerCancels) {
    ModalDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_EQ(dialog.destroys, 1);
}

TEST(ModalLoop, EndedDuringInitialisationNeverRunsAndIsStillDestroyed) {
    ModalDialog dialog;
    dialog.cancelInInit = true;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.lateMessages, 0) << "the loop ran after OnCancel";
    EXPECT_EQ(dialog.destroys, 1);
}

TEST(ModalLoop, WmCloseEndsTheDialogWithCancel) {
    ModalDialog dialog;
    dialog.closeFromOutside = true;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.cancels, 1);
}

TEST(ModalLoop, QuitEndsTheLoopAndStaysQueued) {
    ModalDialog dialog;
    dialog.postNothing = true;
    PostQuitMessage(7);
    dialog.DoModal();
    EXPECT_EQ(dialog.cancels, 0);
    EXPECT_EQ(dialog.destroys, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

class Profile : public testing::Test {
protected:
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VORN\\wndclass_profile_test");
    }
    CWinApp app{L"wndclass_profile_test"};
};

TEST_F(Profile, StoresDwordsUnderTheKeyTheAppNameAndTheSection) {
    app.SetRegistryKey(L"VORN");
    ASSERT_TRUE(app.WriteProfileInt(L"Position", L"Left", 250));
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\VORN\\wndclass_profile_test\\Position",
                           L"Left", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 250u);
    EXPECT_EQ(app.GetProfileInt(L"Position", L"Left", 100), 250u);
    EXPECT_TRUE(app.WriteProfileInt(L"Position", L"Top", -1));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"Position", L"Top", 100)), -1);
}

TEST_F(Profile, MissingOrForeignValuesGiveTheDefault) {
    app.SetRegistryKey(L"VORN");
    EXPECT_EQ(app.GetProfileInt(L"Nowhere", L"Left", 100), 100u);
    app.WriteProfileInt(L"Position", L"Left", 5);
    EXPECT_EQ(app.GetProfileInt(L"Position", L"Right", 77), 77u);
    const wchar_t text[] = L"50";
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\VORN\\wndclass_profile_test\\Position", L"Text",
                    REG_SZ, text, sizeof text);
    EXPECT_EQ(app.GetProfileInt(L"Position", L"Text", 100), 100u);
}

TEST_F(Profile, WithoutARegistryKeyNothingIsStored) {
    EXPECT_FALSE(app.WriteProfileInt(L"Position", L"Left", 5));
    EXPECT_EQ(app.GetProfileInt(L"Position", L"Left", 100), 100u);
}

TEST(DialogBackground, TheDialogBrushHasTheColour) {
    CDialogEx dialog(kTemplate);
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.SetBackgroundColor(RGB(100, 100, 100));
    HDC dc = GetDC(dialog.m_hWnd);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog.m_hWnd, WM_CTLCOLORDLG,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(dialog.m_hWnd)));
    ReleaseDC(dialog.m_hWnd, dc);
    LOGBRUSH info = {};
    ASSERT_TRUE(GetObjectW(brush, sizeof info, &info));
    EXPECT_EQ(info.lbColor, RGB(100, 100, 100));
    dialog.DestroyWindow();
}

TEST(ToolTip, KeepsItsTextWhenGivenOneLongerThanTheControlTakes) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, PlainClass(), L"owner", WS_POPUP, RECT{0, 0, 30, 30}, nullptr, 0,
                               nullptr));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
    ASSERT_TRUE(tip.AddTool(&owner, L"NUV"));
    auto text = [&]() {
        std::wstring buffer(2048, L'\0');
        TOOLINFOW info = {};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND;
        info.hwnd = owner.m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(owner.m_hWnd);
        info.lpszText = buffer.data();
        SendMessageW(tip.GetSafeHwnd(), TTM_GETTEXTW, buffer.size(),
                     reinterpret_cast<LPARAM>(&info));
        return std::wstring(buffer.c_str());
    };
    EXPECT_EQ(text(), L"NUV");
    tip.UpdateTipText(L"Radio On", &owner);
    EXPECT_EQ(text(), L"Radio On");
    tip.UpdateTipText(std::wstring(1025, L'x').c_str(), &owner);
    EXPECT_EQ(text(), L"Radio On");
    owner.DestroyWindow();
}

} // namespace
