#include "tests/kblight/win/doubles/DoubleMachine.h"

#include <cstring>
#include <cwchar>
#include <optional>

namespace hiddouble {

namespace {

using kblight::HidAccess;
using kblight::HidShare;

constexpr wchar_t kPipePrefix[] = L"\\\\.\\pipe\\kblight-hid-";
// Long enough for every report the controller takes.
constexpr DWORD kLargestReport = 4096;
// A serving thread ends as soon as its client closes; this only bounds a broken one.
constexpr DWORD kServeEndLimitMs = 5000;
// How often a stalled controller looks whether its client is still there.
constexpr DWORD kStallPollMs = 5;
// More than the library and a test ever hold open at once.
constexpr int kWorkers = 8;
// A program over the double waits no longer for its serving threads to run.
constexpr DWORD kWorkersStartLimitMs = 5000;

bool isDoublePath(const wchar_t* path) {
    return path != nullptr && std::wcsncmp(path, kPipePrefix, std::wcslen(kPipePrefix)) == 0;
}

HidAccess accessOf(DWORD access) {
    if (access & GENERIC_WRITE) {
        return HidAccess::Write;
    }
    return (access & GENERIC_READ) ? HidAccess::Read : HidAccess::QueryOnly;
}

std::optional<HidShare> shareOf(DWORD share) {
    switch (share) {
    case 0:
        return HidShare::None;
    case FILE_SHARE_WRITE:
        return HidShare::Write;
    case FILE_SHARE_READ | FILE_SHARE_WRITE:
        return HidShare::ReadWrite;
    default:
        return std::nullopt;
    }
}

HANDLE WINAPI observedCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                                  LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                  HANDLE templateFile) {
    return DoubleMachine::instance().createFile(path, access, share, security, disposition, flags,
                                                templateFile);
}

BOOL WINAPI observedCloseHandle(HANDLE handle) {
    return DoubleMachine::instance().closeHandle(handle);
}

// Points the module's imports of these kernel32 functions at the machine; the machine
// itself calls kernel32 unchanged.
void redirectImports(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (entry.VirtualAddress == 0) {
        return;
    }
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + entry.VirtualAddress);
         import->Name != 0; ++import) {
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "kernel32.dll") != 0) {
            continue;
        }
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const char* name = reinterpret_cast<const char*>(
                reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
            ULONG_PTR target = 0;
            if (std::strcmp(name, "CreateFileW") == 0) {
                target = reinterpret_cast<ULONG_PTR>(&observedCreateFileW);
            } else if (std::strcmp(name, "CloseHandle") == 0) {
                target = reinterpret_cast<ULONG_PTR>(&observedCloseHandle);
            } else {
                continue;
            }
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof(ULONG_PTR), PAGE_READWRITE, &old);
            slots->u1.Function = target;
            VirtualProtect(&slots->u1.Function, sizeof(ULONG_PTR), old, &old);
        }
    }
}

} // namespace

// One open handle of an interface: the pipe instance the client is connected to, the
// controller's open and the thread that carries the client's reports to it.
struct DoubleMachine::Open {
    HANDLE client = INVALID_HANDLE_VALUE;
    HidAccess access = HidAccess::QueryOnly;
    bool shortWrites = false;
    bool stallWrites = false;
    std::size_t inputLength = 0;
    std::unique_ptr<kblight::HidDevice> device;
    win::UniqueFile pipe;
    win::UniqueKernelHandle served{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

DoubleMachine& DoubleMachine::instance() {
    static DoubleMachine machine;
    return machine;
}

DoubleMachine::DoubleMachine()
    : m_work(CreateSemaphoreW(nullptr, 0, kWorkers * 16, nullptr)),
      m_allRunning(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    std::wstring wireFile(MAX_PATH, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"HIDDOUBLE_WIRE_FILE", wireFile.data(),
                                                 static_cast<DWORD>(wireFile.size()));
    if (length == 0 || length >= wireFile.size()) {
        return;
    }
    wireFile.resize(length);
    kblight::EmulatedInterface keyboard = kblight::controllerInterface();
    keyboard.path = kPipePrefix + std::to_wstring(GetCurrentProcessId()) + L"-keyboard";
    m_controller.setInterfaces({keyboard});
    m_wireFile = std::make_unique<WireFile>(wireFile);
}

void DoubleMachine::launchWorkers() {
    std::call_once(m_startOnce, [this] {
        for (int i = 0; i < kWorkers; ++i) {
            m_workers.emplace_back(CreateThread(nullptr, 0, work, this, 0, nullptr));
        }
    });
}

void DoubleMachine::startWorkers() {
    launchWorkers();
    WaitForSingleObject(m_allRunning.get(), INFINITE);
}

void DoubleMachine::discoveryStarts() {
    if (!m_wireFile) {
        return;
    }
    if (m_discoveries.fetch_add(1) == 0) {
        launchWorkers();
    } else {
        WaitForSingleObject(m_allRunning.get(), kWorkersStartLimitMs);
    }
}

void DoubleMachine::noteEvents() {
    if (m_wireFile) {
        m_wireFile->append(m_controller);
    }
}

DWORD WINAPI DoubleMachine::work(void* parameter) {
    auto& machine = *static_cast<DoubleMachine*>(parameter);
    if (machine.m_running.fetch_add(1) + 1 == kWorkers) {
        SetEvent(machine.m_allRunning.get());
    }
    for (;;) {
        WaitForSingleObject(machine.m_work.get(), INFINITE);
        Open* open = nullptr;
        {
            const std::lock_guard<std::mutex> guard(machine.m_lock);
            open = machine.m_waiting.front();
            machine.m_waiting.pop_front();
        }
        machine.serve(*open);
        SetEvent(open->served.get());
    }
}

void DoubleMachine::observe(HMODULE client) {
    if (client != nullptr) {
        redirectImports(client);
    }
}

HANDLE DoubleMachine::createFile(const wchar_t* path, DWORD access, DWORD share,
                                 LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                 HANDLE templateFile) {
    if (!isDoublePath(path)) {
        return CreateFileW(path, access, share, security, disposition, flags, templateFile);
    }
    if (WaitForSingleObject(m_allRunning.get(), 0) != WAIT_OBJECT_0) {
        // Nobody would serve this open, and its close would wait for ever.
        SetLastError(ERROR_NOT_READY);
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<HidShare> shareMode = shareOf(share);
    if (!shareMode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::lock_guard<std::mutex> oneAtATime(m_openLock);
    const HidAccess hidAccess = accessOf(access);
    const bool conflict = m_controller.sharingConflict(path, hidAccess, *shareMode);
    auto open = std::make_unique<Open>();
    open->device = m_controller.openWith(path, {hidAccess, *shareMode});
    if (!open->device) {
        SetLastError(conflict ? ERROR_SHARING_VIOLATION : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    open->access = hidAccess;
    open->shortWrites = m_controller.faults().shortWrites;
    open->stallWrites = m_controller.faults().stallWrites;
    // No buffer on either side: a write completes only once the device has taken it, and
    // an input report only once the client has read it.
    open->pipe.reset(CreateNamedPipeW(path, PIPE_ACCESS_DUPLEX,
                                      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                      PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr));
    if (!open->pipe) {
        return INVALID_HANDLE_VALUE;
    }
    open->client = CreateFileW(path, access, share, security, disposition, flags, templateFile);
    if (open->client == INVALID_HANDLE_VALUE) {
        return INVALID_HANDLE_VALUE;
    }
    if (open->shortWrites && hidAccess == HidAccess::Write) {
        // Nobody reads this instance: a write that cannot wait transfers nothing.
        DWORD mode = PIPE_NOWAIT;
        SetNamedPipeHandleState(open->client, &mode, nullptr, nullptr);
    }
    const auto caps = open->device->caps();
    open->inputLength = caps ? caps->inputReportLength : 0;
    const HANDLE client = open->client;
    const std::lock_guard<std::mutex> guard(m_lock);
    m_waiting.push_back(open.get());
    m_opens.push_back(std::move(open));
    ReleaseSemaphore(m_work.get(), 1, nullptr);
    return client;
}

BOOL DoubleMachine::closeHandle(HANDLE handle) {
    std::unique_ptr<Open> open;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_opens.begin(); it != m_opens.end(); ++it) {
            if ((*it)->client == handle) {
                open = std::move(*it);
                m_opens.erase(it);
                break;
            }
        }
    }
    if (!open) {
        return CloseHandle(handle);
    }
    const BOOL closed = CloseHandle(handle);
    // The serving thread records what the client sent before its end; the close follows.
    if (WaitForSingleObject(open->served.get(), kServeEndLimitMs) != WAIT_OBJECT_0) {
        DisconnectNamedPipe(open->pipe.get());
        WaitForSingleObject(open->served.get(), INFINITE);
    }
    open.reset();
    noteEvents();
    return closed;
}

kblight::HidDevice* DoubleMachine::device(HANDLE handle) {
    const std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& open : m_opens) {
        if (open->client == handle) {
            return open->device.get();
        }
    }
    return nullptr;
}

namespace {

// Blocks until the client sends a report (true) or closes (false); takes nothing.
bool reportArrived(HANDLE pipe) {
    DWORD ignored = 0;
    return !ReadFile(pipe, nullptr, 0, &ignored, nullptr) && GetLastError() == ERROR_MORE_DATA;
}

// A wedged controller: it sees each report the client sends (the controller records it as
// not taken) and never takes it, so the client's write stays pending until the client
// gives it up and closes.
void stallUntilClose(HANDLE pipe, kblight::HidDevice& device) {
    std::vector<std::uint8_t> report(kLargestReport);
    bool seen = false;
    for (;;) {
        DWORD length = 0;
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, report.data(), kLargestReport, &length, &available, nullptr)) {
            return;
        }
        if (available == 0) {
            seen = false;
        } else if (!seen) {
            device.write(report.data(), length, INFINITE);
            seen = true;
        }
        Sleep(kStallPollMs);
    }
}

void waitForClose(HANDLE pipe) {
    while (reportArrived(pipe)) {
        std::vector<std::uint8_t> discarded(kLargestReport);
        DWORD read = 0;
        ReadFile(pipe, discarded.data(), kLargestReport, &read, nullptr);
    }
}

} // namespace

void DoubleMachine::serve(Open& open) {
    const HANDLE pipe = open.pipe.get();
    ConnectNamedPipe(pipe, nullptr);
    kblight::EmulatedController& controller = m_controller;
    if (open.access == HidAccess::Write && open.stallWrites) {
        stallUntilClose(pipe, *open.device);
        return;
    }
    if (open.access == HidAccess::Write && !open.shortWrites) {
        std::vector<std::uint8_t> report(kLargestReport);
        while (reportArrived(pipe)) {
            DWORD length = 0;
            PeekNamedPipe(pipe, report.data(), kLargestReport, &length, nullptr, nullptr);
            const auto taken = open.device->write(report.data(), length, INFINITE);
            noteEvents();
            if (!taken || *taken != length) {
                // The client's write fails: the device is not there to take it.
                DisconnectNamedPipe(pipe);
                return;
            }
            ReadFile(pipe, report.data(), kLargestReport, &length, nullptr);
        }
        return;
    }
    if (open.access == HidAccess::Read) {
        std::vector<std::uint8_t> report(open.inputLength);
        while (controller.inputPending()) {
            const auto given = open.device->read(report.data(), report.size(), INFINITE);
            if (!given) {
                break; // a silent device: the client's read runs into its limit
            }
            DWORD written = 0;
            if (!WriteFile(pipe, report.data(), static_cast<DWORD>(*given), &written, nullptr)) {
                return;
            }
            if (*given != report.size()) {
                break; // a short report ends the client's reading
            }
        }
    }
    waitForClose(pipe);
}

} // namespace hiddouble
