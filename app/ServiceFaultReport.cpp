#include "app/ServiceFaultReport.h"

namespace {

constexpr wchar_t kCaption[] = L"NUV";
// The exit code of a program ended by the guard.
constexpr UINT kGuardFaultExitCode = 3;

GuardFaultWatch* g_watch = nullptr;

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
    WriteDebuggerOutput(text);
    MessageBoxW(owner, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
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

GuardFaultWatch::GuardFaultWatch(const GuardedStorage& storage, std::wstring text)
    : m_storage(storage), m_text(std::move(text)) {
    g_watch = this;
    m_handler.reset(AddVectoredExceptionHandler(1, &GuardFaultWatch::OnException));
}

GuardFaultWatch::~GuardFaultWatch() {
    m_handler.reset();
    g_watch = nullptr;
}

LONG CALLBACK GuardFaultWatch::OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2 ||
        !g_watch ||
        !g_watch->m_storage.InGuard(
            reinterpret_cast<const void*>(record.ExceptionInformation[1]))) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    // The maker's code stopped in the middle of a call: nothing of NUV runs on this thread
    // again (a box shown here would dispatch NUV's messages into that state), and the
    // program ends without returning into the call.
    const win::UniqueKernelHandle reporter(
        CreateThread(nullptr, 0, &GuardFaultWatch::ReportOnItsOwnThread, g_watch, 0, nullptr));
    if (reporter) {
        WaitForSingleObject(reporter.get(), INFINITE);
    }
    TerminateProcess(GetCurrentProcess(), kGuardFaultExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI GuardFaultWatch::ReportOnItsOwnThread(void* watch) {
    // A thread's start routine must not throw; the program ends after it either way.
    try {
        ReportUnusableLibrary(nullptr, static_cast<GuardFaultWatch*>(watch)->m_text);
    } catch (...) {
    }
    return 0;
}
