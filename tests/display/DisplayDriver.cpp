// Hosts NUV's on-screen windows (popup, indicator bar, image buttons) for the Wine
// tests and acts on them by commands read line by line from standard input, one reply
// line each on standard output. The application object is named "NUV" with the
// registry key "VORN", so the bar stores its position in NUV's real profile.
//
//   popup-create              create the popup; replies hwnd=
//   popup-show PATH           what the controller does to show a picture; replies t=
//                             (the time the show began)
//   popup-show-later MS PATH  the same MS milliseconds after the last popup-show (not
//                             after this command, which a busy test sends late);
//                             popup-state tells when
//   popup-text TEXT           set the percentage text (empty when no TEXT)
//   popup-state               visible= picture= text= timer= hidden_at= rect=
//                             decodes= kept= (the popup's picture store)
//   bar-create                create the bar as the controller does; replies frame= top=
//   bar-add ID PATH TOOLTIP   AddIndicator (PATH "-" for none; the rest of the line is
//                             the tooltip)
//   bar-remove ID             RemoveIndicator
//   bar-render                copy the icon count into the frame and render it
//   bar-slots N               render the frame for N slots
//   bar-fit                   FitAndShow
//   bar-show                  show frame and top layer
//   bar-move X Y              move the frame (the top layer follows through WM_MOVE)
//   bar-state                 frame= top= visible= count= ids= (id@x in the top layer)
//                             moving= (1 while the move loop runs)
//   bar-tip ID                tip= path= of the id's button
//   host-create X Y W H       a plain window to hold buttons; replies hwnd=
//   button-create ID X Y W H TABSTOP PATH   a button on the host
//   button-state ID           hot= armed= pressed= focused= has_focus=
//   host-clicks               clicks= last= (WM_INDICATOR_CLICK received by the host)
//   work-area                 the work area: left,top,right,bottom
//   make-emf PATH             write a small enhanced metafile
//   quit
#include "display/BarPicture.h"
#include "display/HintDlg.h"
#include "display/HintTopDlg.h"
#include "display/ImgButton.h"
#include "display/IndicatorMessages.h"
#include "display/NUVDlg.h"
#include "resources/resource.h"
#include "wndclass/WinApp.h"

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr UINT WM_DRIVER_COMMAND = WM_APP + 1;
constexpr UINT_PTR kLaterShowTimer = 7;

class DriverApp : public CWinApp {
public:
    DriverApp() : CWinApp(L"NUV") {}
};

DriverApp theDriverApp;

void Reply(const std::wstring& text) {
    std::printf("%ls\n", text.c_str());
    std::fflush(stdout);
}

std::wstring Hex(HWND hwnd) {
    wchar_t text[32];
    swprintf(text, 32, L"0x%llx",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return text;
}

std::wstring RectText(HWND hwnd) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    wchar_t text[64];
    swprintf(text, 64, L"%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return text;
}

// The popup, with the time its hide timer fired recorded. (Hiding itself may take a
// while under Wine without a window manager.)
class WatchedPopup : public CNUVDlg {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && IsHideTimer(wParam)) {
            hiddenAt = GetTickCount64();
            ++hides;
        }
        return CNUVDlg::WindowProc(message, wParam, lParam);
    }
    ULONGLONG hiddenAt = 0;
    int hides = 0;
};

// A plain window that holds image buttons and counts their clicks.
class ButtonHost : public CWnd {
public:
    int clicks = 0;
    WPARAM last = 0;

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_INDICATOR_CLICK) {
            ++clicks;
            last = wParam;
            *result = 0;
            return true;
        }
        if (message == WM_ERASEBKGND) {
            RECT r = {};
            GetClientRect(&r);
            HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            DeleteObject(brush);
            *result = TRUE;
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    }
};

class Driver : public CWnd {
public:
    void Run(const std::wstring& line);

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_TIMER && wParam == kLaterShowTimer) {
            KillTimer(kLaterShowTimer);
            // Taken before the show: the popup starts its hide timer before it draws.
            m_laterShownAt = GetTickCount64();
            m_popup->ShowPicture(m_laterPath);
            *result = 0;
            return true;
        }
        if (message == WM_DRIVER_COMMAND) {
            auto* line = reinterpret_cast<std::wstring*>(lParam);
            Run(*line);
            delete line;
            *result = 0;
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    }

private:
    std::wstring BarState();

    WatchedPopup* m_popup = nullptr;
    std::wstring m_laterPath;
    ULONGLONG m_shownAt = 0; // the last popup-show
    ULONGLONG m_laterShownAt = 0;
    CHintDlg* m_bar = nullptr;
    ButtonHost* m_host = nullptr;
    std::map<int, CImgButton*> m_buttons;
};

std::wstring Driver::BarState() {
    CHintTopDlg* top = m_bar->TopLayer();
    std::wostringstream out;
    out << L"frame=" << RectText(m_bar->m_hWnd) << L" top=" << RectText(top->m_hWnd) << L" visible="
        << (m_bar->IsWindowVisible() ? 1 : 0) << L"/" << (top->IsWindowVisible() ? 1 : 0)
        << L" count=" << m_bar->IndicatorCount() << L" ids=";
    bool first = true;
    for (int id : top->IndicatorIds()) {
        RECT r = {};
        top->IndicatorButton(id)->GetWindowRect(&r);
        POINT p = {r.left, r.top};
        ScreenToClient(top->m_hWnd, &p);
        out << (first ? L"" : L",") << id << L"@" << p.x << L":" << p.y << L":"
            << (r.right - r.left) << L"x" << (r.bottom - r.top);
        first = false;
    }
    // Whether the system's move loop runs: it takes its starting point from the press
    // when it begins, so a drag's steps must wait for it.
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(GetCurrentThreadId(), &gui);
    out << L" moving=" << ((gui.flags & GUI_INMOVESIZE) ? 1 : 0);
    return out.str();
}

void Driver::Run(const std::wstring& line) {
    std::wistringstream in(line);
    std::wstring command;
    in >> command;
    auto rest = [&in]() {
        std::wstring text;
        std::getline(in, text);
        const auto start = text.find_first_not_of(L' ');
        return start == std::wstring::npos ? std::wstring() : text.substr(start);
    };
    if (command == L"popup-create") {
        m_popup = new WatchedPopup;
        m_popup->Create(IDD_NUV_DIALOG, nullptr);
        Reply(L"hwnd=" + Hex(m_popup->m_hWnd));
    } else if (command == L"popup-show") {
        // Taken before the show: the popup starts its hide timer before it draws, which on
        // a loaded machine takes a while.
        m_shownAt = GetTickCount64();
        m_popup->ShowPicture(rest());
        Reply(L"t=" + std::to_wstring(m_shownAt));
    } else if (command == L"popup-show-later") {
        ULONGLONG delay = 0;
        in >> delay;
        m_laterPath = rest();
        const ULONGLONG due = m_shownAt + delay;
        const ULONGLONG now = GetTickCount64();
        SetTimer(kLaterShowTimer, static_cast<UINT>(due > now ? due - now : USER_TIMER_MINIMUM));
        Reply(L"t=" + std::to_wstring(GetTickCount64()));
    } else if (command == L"popup-text") {
        m_popup->SetPercentText(rest());
        Reply(L"ok");
    } else if (command == L"popup-state") {
        std::wostringstream out;
        out << L"visible=" << (m_popup->IsWindowVisible() ? 1 : 0) << L" picture="
            << (m_popup->HasPicture() ? 1 : 0) << L" hides=" << m_popup->hides << L" hidden_at="
            << m_popup->hiddenAt << L" later_at=" << m_laterShownAt << L" now=" << GetTickCount64()
            << L" rect=" << RectText(m_popup->m_hWnd) << L" decodes=" << m_popup->PictureDecodes()
            << L" kept=" << m_popup->PicturesKept() << L" text=" << m_popup->PercentText();
        Reply(out.str());
    } else if (command == L"bar-create") {
        m_bar = new CHintDlg;
        m_bar->SetBarPicture(nuv::LoadBarPicture());
        m_bar->Create(IDD_HINT_DIALOG, nullptr);
        m_bar->ShowWindow(SW_HIDE);
        Reply(L"frame=" + Hex(m_bar->m_hWnd) + L" top=" + Hex(m_bar->TopLayer()->m_hWnd));
    } else if (command == L"bar-add") {
        int id = 0;
        std::wstring path;
        in >> id >> path;
        const std::wstring tip = rest();
        m_bar->TopLayer()->AddIndicator(path == L"-" ? nullptr : path.c_str(), id, tip.c_str());
        Reply(BarState());
    } else if (command == L"bar-remove") {
        int id = 0;
        in >> id;
        const BOOL removed = m_bar->TopLayer()->RemoveIndicator(id);
        Reply(L"result=" + std::to_wstring(removed) + L" " + BarState());
    } else if (command == L"bar-render") {
        m_bar->SetIndicatorCount(m_bar->TopLayer()->GetIndicatorCount());
        m_bar->RenderBar();
        Reply(BarState());
    } else if (command == L"bar-slots") {
        int slots = 0;
        in >> slots;
        m_bar->SetIndicatorCount(slots);
        m_bar->RenderBar();
        Reply(BarState());
    } else if (command == L"bar-fit") {
        m_bar->FitAndShow();
        Reply(BarState());
    } else if (command == L"bar-show") {
        m_bar->ShowWindow(SW_SHOW);
        m_bar->TopLayer()->ShowWindow(SW_SHOW);
        Reply(BarState());
    } else if (command == L"bar-move") {
        int x = 0;
        int y = 0;
        in >> x >> y;
        RECT r = {};
        m_bar->GetWindowRect(&r);
        m_bar->MoveWindow(x, y, r.right - r.left, r.bottom - r.top, TRUE);
        Reply(BarState());
    } else if (command == L"bar-state") {
        Reply(BarState());
    } else if (command == L"bar-tip") {
        int id = 0;
        in >> id;
        CImgButton* button = m_bar->TopLayer()->IndicatorButton(id);
        if (!button) {
            Reply(L"missing");
            return;
        }
        wchar_t tip[1100] = {};
        TOOLINFOW info = {};
        info.cbSize = sizeof info;
        info.hwnd = button->m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(button->m_hWnd);
        info.lpszText = tip;
        SendMessageW(button->ToolTipWindow(), TTM_GETTEXTW, 1100, reinterpret_cast<LPARAM>(&info));
        Reply(std::wstring(L"tip=") + tip + L"|path=" + button->PicturePath());
    } else if (command == L"host-create") {
        int x = 0, y = 0, w = 0, h = 0;
        in >> x >> y >> w >> h;
        m_host = new ButtonHost;
        const wchar_t* hostClass =
            AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
        m_host->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, hostClass, L"ButtonHost",
                         WS_POPUP | WS_VISIBLE, RECT{x, y, x + w, y + h}, nullptr, 0, nullptr);
        Reply(L"hwnd=" + Hex(m_host->m_hWnd));
    } else if (command == L"button-create") {
        int id = 0, x = 0, y = 0, w = 0, h = 0, tabstop = 0;
        std::wstring path;
        in >> id >> x >> y >> w >> h >> tabstop >> path;
        auto* button = new CImgButton;
        const DWORD style = 0x56000001 | (tabstop ? WS_TABSTOP : 0);
        if (!button->CreateButton(style, RECT{x, y, x + w, y + h}, m_host, static_cast<UINT>(id))) {
            delete button;
            Reply(L"failed");
            return;
        }
        button->SetPicturePath(path);
        button->Invalidate(FALSE);
        m_buttons[id] = button;
        Reply(L"hwnd=" + Hex(button->m_hWnd));
    } else if (command == L"button-state") {
        int id = 0;
        in >> id;
        CImgButton* button = m_buttons[id];
        const nuv::ImgButtonState& state = button->State();
        std::wostringstream out;
        out << L"hot=" << state.m_bHot << L" armed=" << state.m_bTrackArmed << L" pressed="
            << state.m_bPressed << L" focused=" << state.m_bFocused << L" has_focus="
            << (GetFocus() == button->m_hWnd ? 1 : 0);
        Reply(out.str());
    } else if (command == L"host-clicks") {
        Reply(L"clicks=" + std::to_wstring(m_host->clicks) + L" last=" +
              std::to_wstring(m_host->last));
    } else if (command == L"work-area") {
        RECT area = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        wchar_t text[64];
        swprintf(text, 64, L"%ld,%ld,%ld,%ld", area.left, area.top, area.right, area.bottom);
        Reply(text);
    } else if (command == L"make-emf") {
        const std::wstring path = rest();
        HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), nullptr, nullptr);
        Rectangle(dc, 0, 0, 50, 50);
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        Reply(L"ok");
    } else if (command == L"quit") {
        Reply(L"bye");
        PostQuitMessage(0);
    } else {
        Reply(L"unknown " + command);
    }
}

void ReadCommands(HWND driver) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string text(buffer);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
        auto* line = new std::wstring(length > 0 ? length - 1 : 0, L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, line->data(), length);
        if (!PostMessageW(driver, WM_DRIVER_COMMAND, 0, reinterpret_cast<LPARAM>(line))) {
            delete line;
            return;
        }
    }
    PostMessageW(driver, WM_CLOSE, 0, 0);
}

} // namespace

int wmain() {
    theDriverApp.SetRegistryKey(L"VORN");
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    {
        Driver driver;
        const wchar_t* driverClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
        driver.CreateEx(0, driverClass, L"DisplayDriver", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0,
                        nullptr);
        std::thread reader(ReadCommands, driver.m_hWnd);
        reader.detach();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_CLOSE && msg.hwnd == driver.m_hWnd) {
                break;
            }
            if (!WalkPreTranslateTree(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        driver.DestroyWindow();
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
