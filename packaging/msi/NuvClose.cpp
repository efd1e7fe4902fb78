// NUVClose.exe: the installer runs it before it replaces or removes NUV's files. A running
// NUV is asked to end as a user would end it, with WM_CLOSE to its controller window
// "VORNNUV", and given a bounded time to go; one that does not answer is ended, so no file
// is left half-replaced. Exit code 0 when no NUV runs any more, 1 when one still does.
#include <windows.h>

#include "common/win/UniqueHandle.h"

namespace {

constexpr DWORD kCloseWaitMs = 10000;
constexpr DWORD kTerminateWaitMs = 5000;
constexpr DWORD kPollMs = 50;

HWND FindController() {
    return FindWindowW(nullptr, L"VORNNUV");
}

// Without a process handle (another user's or a more privileged NUV) the window tells
// when the program has gone.
bool WaitForWindowGone(DWORD limitMs) {
    for (DWORD waited = 0; FindController(); waited += kPollMs) {
        if (waited >= limitMs) {
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

} // namespace

int wmain() {
    const HWND controller = FindController();
    if (!controller) {
        return 0;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(controller, &processId);
    const win::UniqueKernelHandle process(
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
    PostMessageW(controller, WM_CLOSE, 0, 0);
    if (!process) {
        return WaitForWindowGone(kCloseWaitMs) ? 0 : 1;
    }
    if (WaitForSingleObject(process.get(), kCloseWaitMs) == WAIT_OBJECT_0) {
        return 0;
    }
    TerminateProcess(process.get(), 1);
    return WaitForSingleObject(process.get(), kTerminateWaitMs) == WAIT_OBJECT_0 ? 0 : 1;
}
