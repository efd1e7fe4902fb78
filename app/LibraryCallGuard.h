// NUV's answer to a fault inside a call into the service library (its constructor, a
// member, its destructor): the message that names the file and what happened, the same
// text on the debugger output, and the end of the program with exit code 3, never
// returning into the library.
//
// A vectored handler sees the fault first, before any frame of the system between the
// call and the thread's top (a timer's or a window procedure's dispatch) can swallow it.
// It acts only on a fault of the processor or memory (app/core/ServiceLibraryFault.h's
// FaultName) raised on the calling thread while a call is in progress; everything else
// goes on to the system as before.
//
// The faulting thread may hold any lock (the loader's, the heap's): the handler touches no
// heap and takes no lock. It writes the text into memory kept for it, writes the debugger
// output, and signals the reporter thread, which exists from the start and only waits
// (app/FaultMessageBox.h). The reporter shows the box; the handler waits for the box to
// appear for a time limit, then for its answer while the box's thread keeps answering,
// and ends the process whatever happens.
#pragma once

#include "app/GuardedStorage.h"
#include "app/core/ServiceExports.h"
#include "common/win/UniqueHandle.h"

#include <array>
#include <atomic>
#include <string>

class LibraryCallGuard {
public:
    // How long the handler waits for the reporter's box to appear, and for its thread to
    // answer while it is up.
    static constexpr DWORD kBoxLimitMilliseconds = 10000;

    // Starts the reporter thread: before the library is loaded and anything is called.
    LibraryCallGuard();
    ~LibraryCallGuard();
    LibraryCallGuard(const LibraryCallGuard&) = delete;
    LibraryCallGuard& operator=(const LibraryCallGuard&) = delete;

    // From now on calls can be marked: the library at that path, loaded at module, with its
    // object in that storage (a fault there gives tooLargeText). False when the guard
    // could not be set up (its error() says why); nothing may be called then.
    bool Watch(const std::wstring& path, HMODULE module, const GuardedStorage& storage,
               std::wstring tooLargeText);
    unsigned long error() const { return m_error; }

    // Marks a call in progress on this thread while it lives.
    class Call {
    public:
        Call(LibraryCallGuard& guard, nuv::ServiceMember member);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        LibraryCallGuard& m_guard;
    };

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception);
    static DWORD WINAPI ReporterThread(void* guard);
    [[noreturn]] void ReportAndEnd(const EXCEPTION_RECORD& record);
    void WriteText(const EXCEPTION_RECORD& record);
    DWORD Report();

    std::wstring m_path;
    std::wstring m_libraryName;
    std::wstring m_tooLargeText;
    HMODULE m_module = nullptr;
    const GuardedStorage* m_storage = nullptr;

    // Written by the handler only: no heap while it runs.
    std::array<wchar_t, 2048> m_text{};
    std::array<char, 4096> m_narrow{};
    std::array<wchar_t, 256> m_moduleName{};

    std::atomic<DWORD> m_callingThread{0};
    std::atomic<nuv::ServiceMember> m_member{nuv::ServiceMember::Constructor};
    std::atomic<bool> m_reporting{false};
    // The reporter's box, made before any call.
    std::atomic<HWND> m_box{nullptr};
    unsigned long m_error = 0;

    win::UniqueKernelHandle m_reportSignal;
    win::UniqueKernelHandle m_quitSignal;
    win::UniqueKernelHandle m_boxShown;
    win::UniqueKernelHandle m_reporter;
    win::UniqueVectoredHandler m_handler;
};
