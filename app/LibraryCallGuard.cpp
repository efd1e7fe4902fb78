#include "app/LibraryCallGuard.h"

#include "app/FaultMessageBox.h"
#include "app/core/ProgramExitCode.h"
#include "app/core/ServiceLibraryFault.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr UINT kFaultExitCode = static_cast<UINT>(nuv::ProgramExitCode::LibraryFault);

// One guard at a time: the vectored handler and the box's hook are plain callbacks.
LibraryCallGuard* g_guard = nullptr;

[[noreturn]] void EndProgram() {
    TerminateProcess(GetCurrentProcess(), kFaultExitCode);
    // TerminateProcess does not return for the calling process.
    for (;;) {
        Sleep(INFINITE);
    }
}

// The name an image gives itself in its export directory ("ntdll.dll"), read from its
// mapped headers without the loader (whose lock the faulting thread may hold); empty when
// it has none or its headers do not read as an image's.
std::wstring_view ExportedImageName(const BYTE* base, wchar_t* out, std::size_t capacity) {
    MEMORY_BASIC_INFORMATION headers{};
    if (VirtualQuery(base, &headers, sizeof headers) != sizeof headers) {
        return {};
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0 ||
        static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS) > headers.RegionSize) {
        return {};
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const std::size_t imageSize = nt->OptionalHeader.SizeOfImage;
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (nt->Signature != IMAGE_NT_SIGNATURE || entry.VirtualAddress == 0 ||
        entry.VirtualAddress + sizeof(IMAGE_EXPORT_DIRECTORY) > imageSize) {
        return {};
    }
    const auto* directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    std::size_t length = 0;
    for (std::size_t at = directory->Name; at < imageSize && length + 1 < capacity; ++at) {
        if (base[at] == 0) {
            return {out, length};
        }
        out[length++] = static_cast<unsigned char>(base[at]);
    }
    return {};
}

} // namespace

LibraryCallGuard::LibraryCallGuard()
    : m_reportSignal(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_quitSignal(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_boxShown(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!m_reportSignal || !m_quitSignal || !m_boxShown) {
        m_error = GetLastError();
        return;
    }
    m_reporter.reset(CreateThread(nullptr, 0, &LibraryCallGuard::ReporterThread, this, 0, nullptr));
    if (!m_reporter) {
        m_error = GetLastError();
    }
}

LibraryCallGuard::~LibraryCallGuard() {
    m_handler.reset();
    if (g_guard == this) {
        g_guard = nullptr;
    }
    if (m_reporter) {
        SetEvent(m_quitSignal.get());
        WaitForSingleObject(m_reporter.get(), INFINITE);
    }
}

bool LibraryCallGuard::Watch(const std::wstring& path, HMODULE module,
                             const GuardedStorage& storage, std::wstring tooLargeText) {
    if (!m_reporter) {
        return false;
    }
    m_path = path;
    m_libraryName = path.substr(path.find_last_of(L"\\/") + 1);
    m_tooLargeText = std::move(tooLargeText);
    m_module = module;
    m_storage = &storage;
    g_guard = this;
    m_handler.reset(AddVectoredExceptionHandler(1, &LibraryCallGuard::OnException));
    if (!m_handler) {
        m_error = GetLastError();
        g_guard = nullptr;
        return false;
    }
    return true;
}

LibraryCallGuard::Call::Call(LibraryCallGuard& guard, nuv::ServiceMember member) : m_guard(guard) {
    m_guard.m_member = member;
    m_guard.m_callingThread = GetCurrentThreadId();
}

LibraryCallGuard::Call::~Call() {
    m_guard.m_callingThread = 0;
}

LONG CALLBACK LibraryCallGuard::OnException(EXCEPTION_POINTERS* exception) {
    LibraryCallGuard* guard = g_guard;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (!guard || guard->m_callingThread != GetCurrentThreadId() ||
        !nuv::FaultName(record.ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    guard->ReportAndEnd(record);
}

void LibraryCallGuard::ReportAndEnd(const EXCEPTION_RECORD& record) {
    // A fault while the report is written ends the program at once.
    if (m_reporting.exchange(true)) {
        EndProgram();
    }
    WriteText(record);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, m_text.data(), -1, m_narrow.data(),
                                          static_cast<int>(m_narrow.size() - 1), nullptr, nullptr);
    if (bytes > 0) {
        m_narrow[static_cast<std::size_t>(bytes) - 1] = '\n';
        m_narrow[static_cast<std::size_t>(bytes)] = '\0';
        OutputDebugStringA(m_narrow.data());
    }
    // The library's code stopped in the middle of a call: nothing of NUV runs on this
    // thread again (a box shown here would dispatch NUV's messages into that state).
    SetEvent(m_reportSignal.get());
    if (WaitForSingleObject(m_boxShown.get(), kBoxLimitMilliseconds) == WAIT_OBJECT_0) {
        // The box is up until it is answered (then the reporter ends the program), unless
        // its thread stops answering: then it is ended from here. SMTO_BLOCK: no message
        // of NUV's windows is handled on this thread meanwhile.
        DWORD_PTR result = 0;
        while (WaitForSingleObject(m_reporter.get(), kBoxLimitMilliseconds / 10) == WAIT_TIMEOUT &&
               SendMessageTimeoutW(m_box, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                                   kBoxLimitMilliseconds, &result)) {
        }
    }
    EndProgram();
}

void LibraryCallGuard::WriteText(const EXCEPTION_RECORD& record) {
    const auto accessed = record.NumberParameters >= 2
                              ? reinterpret_cast<const void*>(record.ExceptionInformation[1])
                              : nullptr;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && m_storage->InGuard(accessed)) {
        const std::size_t length = std::min(m_tooLargeText.size(), m_text.size() - 1);
        std::memcpy(m_text.data(), m_tooLargeText.data(), length * sizeof(wchar_t));
        m_text[length] = L'\0';
        return;
    }
    nuv::CallFault fault;
    fault.member = m_member;
    fault.code = record.ExceptionCode;
    const auto address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
    fault.offset = address;
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(record.ExceptionAddress, &region, sizeof region) == sizeof region &&
        region.Type == MEM_IMAGE && region.AllocationBase) {
        const auto* base = static_cast<const BYTE*>(region.AllocationBase);
        if (base == reinterpret_cast<const BYTE*>(m_module)) {
            fault.module = m_libraryName;
        } else {
            fault.module = ExportedImageName(base, m_moduleName.data(), m_moduleName.size());
        }
        if (!fault.module.empty()) {
            fault.offset = address - reinterpret_cast<std::uintptr_t>(base);
        }
    }
    nuv::WriteCallFaultText(m_path, fault, m_text.data(), m_text.size());
}

DWORD WINAPI LibraryCallGuard::ReporterThread(void* guard) {
    return static_cast<LibraryCallGuard*>(guard)->Report();
}

DWORD LibraryCallGuard::Report() {
    FaultMessageBox box;
    m_box = box.get();
    // The box is this thread's window: its messages are handled while it waits.
    const HANDLE signals[] = {m_quitSignal.get(), m_reportSignal.get()};
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(2, signals, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0 + 1) {
            break;
        }
        if (woken != WAIT_OBJECT_0 + 2) {
            return 0;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    if (box.get()) {
        box.Show(m_text.data(), m_boxShown.get());
    }
    // Ended from here: this thread's own end would wait for the loader's lock, which the
    // faulting thread may hold.
    EndProgram();
}
