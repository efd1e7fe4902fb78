// hid.dll and setupapi.dll of the double are export tables whose every entry forwards to
// hiddouble.dll, so both names share one emulated machine. Built without the C runtime,
// they need an entry point of their own, which has nothing to do.
#include <windows.h>

extern "C" BOOL WINAPI ForwardingLibraryEntry(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
