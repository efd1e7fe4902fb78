// The yardstick of NUV's memory: a program that only shows a small window and waits in
// GetMessage, ended by WM_CLOSE. What Wine itself costs a process with a window is what
// this program holds; NUV's own footprint is what it holds beyond that.
#include <windows.h>

namespace {

constexpr wchar_t kClassName[] = L"NuvBenchEmptyWindow";

LRESULT CALLBACK EmptyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = EmptyWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterClassW(&windowClass)) {
        return 1;
    }
    // Small and far from the top-left corner, where the popups under measurement show.
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"empty window", WS_POPUP, 1800,
                                  1000, 40, 40, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    return 0;
}
