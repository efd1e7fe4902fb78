// The test double of the system's HID libraries: hiddouble.dll serves the functions that
// KELVKB_DLL.dll imports from hid.dll and setupapi.dll (the two doubles of those names
// forward to it) over an emulated controller. Every interface path names a named pipe
// that the double serves, so the library's own CreateFileW, WriteFile, ReadFile,
// CancelIoEx and CloseHandle calls reach real kernel handles. It never ships.
#pragma once

#include "kblight/emulator/EmulatedController.h"

#include <windows.h>

#define HIDDOUBLE_API extern "C" __declspec(dllimport)

// The emulated machine behind the doubles: interfaces, faults, device state, transcript.
// The first call starts the threads that serve the opens; call it before loading the
// library, never from an entry point. Until then every open fails with ERROR_NOT_READY.
HIDDOUBLE_API kblight::EmulatedController* HidDouble_Controller();

// Opens and closes as the library's are seen by the device: the test's own handles on an
// interface path (to hold a conflicting open) go through these.
HIDDOUBLE_API HANDLE HidDouble_CreateFile(const wchar_t* path, DWORD access, DWORD share,
                                          DWORD flags);
HIDDOUBLE_API BOOL HidDouble_CloseHandle(HANDLE handle);

// Preparsed data and interface lists handed out and not given back.
HIDDOUBLE_API int HidDouble_Outstanding();
