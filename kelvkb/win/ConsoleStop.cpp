#include "kelvkb/win/ConsoleStop.h"

#include <windows.h>

namespace kelvkb {

namespace {

StopSignal* consoleStop = nullptr;

BOOL WINAPI onConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    consoleStop->request();
    return TRUE;
}

} // namespace

void stopOnConsoleControl(StopSignal& stop) {
    consoleStop = &stop;
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

} // namespace kelvkb
