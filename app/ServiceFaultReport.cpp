#include "app/ServiceFaultReport.h"

#include "app/ProgramExit.h"

namespace {

// The narrow call, as everywhere in the program: before Windows 10 OutputDebugStringW only
// converts and calls it, and on Windows 10 its wide exception, unhandled, is followed by the
// narrow one all the same. The path goes in the ANSI code page a debugger reads it in.
void WriteDebuggerOutput(const std::wstring& text) {
    const std::wstring line = text + L"\n";
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return;
    }
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    OutputDebugStringA(narrow.c_str());
}

} // namespace

void ReportUnusableLibrary(HWND owner, const std::wstring& text) {
    SetProgramExitCode(nuv::ProgramExitCode::UnusableLibrary);
    WriteDebuggerOutput(text);
    MessageBoxW(owner, text.c_str(), kReportCaption, MB_OK | MB_ICONERROR);
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t text[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text, static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring result(text, length);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' ||
                               result.back() == L' ' || result.back() == L'.')) {
        result.pop_back();
    }
    return result;
}
