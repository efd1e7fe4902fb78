// How NUV says that it cannot use the service library: a message box with caption "NUV"
// and an error icon, and the same text on the debugger output; the program then ends
// with the exit code of an unusable library.
#pragma once

#include <windows.h>

#include <string>

void ReportUnusableLibrary(HWND owner, const std::wstring& text);

// The caption of every message of NUV's.
constexpr wchar_t kReportCaption[] = L"NUV";

// The system's text for an error code, without its closing full stop and line break.
std::wstring SystemErrorText(DWORD error);
