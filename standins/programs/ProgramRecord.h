// The outside programs' stand-ins report that they ran: when the environment variable
// NUV_STANDIN_RECORD names a file, each appends one line per event to it, e.g.
//   Camera.exe started show=0 path=C:\...\Camera.exe args=from-camera10
//   Camera.exe closed
#pragma once

#include <string>

// The program's file name ("Camera.exe") and full path.
std::wstring ProgramPath();
std::wstring ProgramName();

// "<name> started show=<n> path=<path> args=<arguments>" with the show command the
// program was started with (SW_SHOWDEFAULT when none was asked for).
void RecordStart(const wchar_t* arguments);

// "<name> <event>".
void RecordEvent(const wchar_t* event);
