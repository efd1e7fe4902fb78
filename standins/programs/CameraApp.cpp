// Stand-in of the camera application (built as Camera.exe and WindowsCamera.exe): it
// shows a window titled "Camera" with the show command it was
// given, records that it ran, and records WM_CLOSE before it ends. "--no-window" runs it without a
// window. It ends by itself after five minutes, so a forgotten stand-in never lingers.
#include "standins/programs/ProgramRecord.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT kLifetimeMs = 5 * 60 * 1000;

LRESULT CALLBACK CameraProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        RecordEvent(L"closed");
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int show) {
    if (std::wcsstr(arguments, L"--no-window") == nullptr) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = CameraProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"NUVCameraStandIn";
        RegisterClassW(&wc);
        HWND window =
            CreateWindowExW(0, wc.lpszClassName, L"Camera", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 320, 240, nullptr, nullptr, instance, nullptr);
        if (!window) {
            return 1;
        }
        ShowWindow(window, show);
    }
    // Recorded once the window exists, so a reader of the record can close it at once.
    RecordStart(arguments);
    SetTimer(nullptr, 0, kLifetimeMs, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
            break;
        }
        DispatchMessageW(&msg);
    }
    return 0;
}
