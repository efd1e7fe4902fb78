// Stand-in of the camera stop program VIDSTOP.EXE: it records that it ran, from where
// and with which argument (the camera's device object name), and ends.
#include "standins/programs/ProgramRecord.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    RecordStart(arguments);
    return 0;
}
