// kelvkb_interrupt OUTPUT LINES PROGRAM [ARGUMENTS...]: runs PROGRAM in this console with
// its standard output and error going to the file OUTPUT, waits until that file holds
// LINES lines, sends the console a Ctrl+C (GenerateConsoleCtrlEvent) and waits for the
// program to end. Exits with the program's exit code; 97 when the lines did not come,
// 98 when the program did not end within the limit (it is then terminated), 99 on misuse.
#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kLimitMs = 20000;
constexpr DWORD kLookIntervalMs = 10;

std::wstring quoted(const wchar_t* argument) {
    std::wstring text = L"\"";
    for (const wchar_t* c = argument; *c != L'\0'; ++c) {
        if (*c == L'"') {
            text += L'\\';
        }
        text += *c;
    }
    return text + L"\"";
}

std::size_t linesIn(const wchar_t* path) {
    win::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    std::size_t lines = 0;
    char buffer[4096];
    DWORD got = 0;
    while (file && ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i) {
            lines += buffer[i] == '\n' ? 1 : 0;
        }
    }
    return lines;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kelvkb_interrupt OUTPUT LINES PROGRAM [ARGUMENTS...]\n");
        return 99;
    }
    const wchar_t* output = argv[1];
    const std::size_t lines = std::wcstoul(argv[2], nullptr, 10);
    std::wstring commandLine;
    for (int i = 3; i < argc; ++i) {
        commandLine += (i > 3 ? L" " : L"") + quoted(argv[i]);
    }

    // A console of its own, shared with the program: the one Wine gives a program started
    // from a Unix shell without a terminal takes no control events (GenerateConsoleCtrlEvent
    // fails with error 12 there).
    FreeConsole();
    if (!AllocConsole()) {
        std::fprintf(stderr, "kelvkb_interrupt: no console (%lu)\n", GetLastError());
        return 99;
    }

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    win::UniqueFile out(CreateFileW(output, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, CREATE_ALWAYS, 0, nullptr));
    if (!out) {
        std::fprintf(stderr, "kelvkb_interrupt: cannot create the output file\n");
        return 99;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = out.get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "kelvkb_interrupt: cannot start the program (%lu)\n", GetLastError());
        return 99;
    }
    win::UniqueKernelHandle process(started.hProcess);
    win::UniqueKernelHandle thread(started.hThread);
    // The Ctrl+C is for the program only.
    SetConsoleCtrlHandler(nullptr, TRUE);

    const DWORD start = GetTickCount();
    while (linesIn(output) < lines && GetTickCount() - start < kLimitMs &&
           WaitForSingleObject(process.get(), kLookIntervalMs) == WAIT_TIMEOUT) {
    }
    if (linesIn(output) < lines) {
        TerminateProcess(process.get(), 97);
        std::fprintf(stderr, "kelvkb_interrupt: fewer than %zu lines came\n", lines);
        return 97;
    }
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        std::fprintf(stderr, "kelvkb_interrupt: no console control event (%lu)\n", GetLastError());
        TerminateProcess(process.get(), 99);
        return 99;
    }
    if (WaitForSingleObject(process.get(), kLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 98);
        std::fprintf(stderr, "kelvkb_interrupt: the program did not end\n");
        return 98;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}
