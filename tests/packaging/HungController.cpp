// hung_controller: a window titled "VORNNUV" that ignores WM_CLOSE, as a NUV that no
// longer answers would; the installer test checks that such a program is still ended
// before NUV's files change. Runs until it is ended from outside.
#include <windows.h>

namespace {

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = IgnoreClose;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HungController";
    if (!RegisterClassW(&windowClass)) {
        return 1;
    }
    // The window is destroyed with the process, the one way this program ends.
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"VORNNUV", WS_POPUP, 0, 0, 1, 1, nullptr,
                         nullptr, windowClass.hInstance, nullptr)) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
