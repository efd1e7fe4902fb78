// Lists the top-level windows of the Wine session with their child windows, one line
// each, for tests that observe programs from outside:
//
//   window hwnd=0x... class="..." title="..." rect=L,T,R,B visible=0|1
//          style=0x... exstyle=0x... owner=0x... pid=N
//   child parent=0x... hwnd=0x... class="..." title="..." rect=L,T,R,B visible=0|1
//          style=0x... exstyle=0x... id=N
//
// Options: --title TEXT and --class NAME keep only matching top-level windows;
// --screen prints "screen cx=N cy=N work=L,T,R,B" (primary screen and work area) instead.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    }
    for (char& c : out) {
        if (c == '"' || c == '\n' || c == '\r') {
            c = '\'';
        }
    }
    return out;
}

struct Filter {
    const wchar_t* title = nullptr;
    const wchar_t* cls = nullptr;
};

void PrintCommon(HWND hwnd) {
    wchar_t cls[256] = {};
    wchar_t title[512] = {};
    GetClassNameW(hwnd, cls, 256);
    GetWindowTextW(hwnd, title, 512);
    RECT r = {};
    GetWindowRect(hwnd, &r);
    std::printf("hwnd=0x%llx class=\"%s\" title=\"%s\" rect=%ld,%ld,%ld,%ld visible=%d "
                "style=0x%08lx exstyle=0x%08lx",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)),
                Utf8(cls).c_str(), Utf8(title).c_str(), r.left, r.top, r.right, r.bottom,
                IsWindowVisible(hwnd) ? 1 : 0,
                static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
}

BOOL CALLBACK PrintChild(HWND hwnd, LPARAM) {
    std::printf("child parent=0x%llx ",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetParent(hwnd))));
    PrintCommon(hwnd);
    std::printf(" id=%d\n", GetDlgCtrlID(hwnd));
    return TRUE;
}

BOOL CALLBACK PrintTopLevel(HWND hwnd, LPARAM param) {
    const Filter& filter = *reinterpret_cast<const Filter*>(param);
    wchar_t cls[256] = {};
    wchar_t title[512] = {};
    GetClassNameW(hwnd, cls, 256);
    GetWindowTextW(hwnd, title, 512);
    if ((filter.title && wcscmp(filter.title, title) != 0) ||
        (filter.cls && wcscmp(filter.cls, cls) != 0)) {
        return TRUE;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::printf("window ");
    PrintCommon(hwnd);
    std::printf(
        " owner=0x%llx pid=%lu\n",
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(hwnd, GW_OWNER))),
        static_cast<unsigned long>(pid));
    EnumChildWindows(hwnd, PrintChild, 0);
    return TRUE;
}

} // namespace

int PrintScreen() {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("screen cx=%d cy=%d work=%ld,%ld,%ld,%ld\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), work.left, work.top, work.right, work.bottom);
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && wcscmp(argv[1], L"--screen") == 0) {
        return PrintScreen();
    }
    Filter filter;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (wcscmp(argv[i], L"--title") == 0) {
            filter.title = argv[i + 1];
        } else if (wcscmp(argv[i], L"--class") == 0) {
            filter.cls = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: winprobe [--title TEXT] [--class NAME] | --screen\n");
            return 2;
        }
    }
    EnumWindows(PrintTopLevel, reinterpret_cast<LPARAM>(&filter));
    std::fflush(stdout);
    return 0;
}
