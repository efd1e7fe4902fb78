// How NUV says that it cannot use the service library: a message box with caption "NUV"
// and an error icon, and the same text on the debugger output.
#pragma once

#include "app/GuardedStorage.h"
#include "common/win/UniqueHandle.h"

#include <string>

void ReportUnusableLibrary(HWND owner, const std::wstring& text);

// The system's text for an error code, without its closing full stop and line break.
std::wstring SystemErrorText(DWORD error);

// While it lives, an access into the storage's guard (the maker's object is larger than
// the storage) ends the program with that report instead of a crash. One at a time.
class GuardFaultWatch {
public:
    GuardFaultWatch(const GuardedStorage& storage, std::wstring text);
    ~GuardFaultWatch();
    GuardFaultWatch(const GuardFaultWatch&) = delete;
    GuardFaultWatch& operator=(const GuardFaultWatch&) = delete;

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception);
    static DWORD WINAPI ReportOnItsOwnThread(void* watch);

    const GuardedStorage& m_storage;
    std::wstring m_text;
    win::UniqueVectoredHandler m_handler;
};
