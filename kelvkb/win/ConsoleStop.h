// Ctrl+C and Ctrl+Break in kelvkb.exe's console raise the stop signal; the system calls
// the handler on a thread of its own.
#pragma once

#include "kelvkb/core/StopSignal.h"

#include <windows.h>

namespace kelvkb {

// Also takes back an "ignore Ctrl+C" that a parent process passed on.
void stopOnConsoleControl(StopSignal& stop);

// A manual-reset event set with the stop signal, for a loop that waits on handles: the
// signal's flag alone cannot wake a wait. Null before stopOnConsoleControl.
HANDLE consoleStopEvent();

} // namespace kelvkb
