#include "kelvkb/win/ConsoleStop.h"

#include "common/win/UniqueHandle.h"

namespace kelvkb {

namespace {

StopSignal* consoleStop = nullptr;
win::UniqueKernelHandle stopEvent;

BOOL WINAPI onConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    consoleStop->request();
    SetEvent(stopEvent.get());
    return TRUE;
}

} // namespace

void stopOnConsoleControl(StopSignal& stop) {
    consoleStop = &stop;
    stopEvent.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

HANDLE consoleStopEvent() {
    return stopEvent.get();
}

} // namespace kelvkb
