#include "tests/support/WineSupport.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace testsupport {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring FreshTempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount64()) + L"-" + name;
    DeleteFileW(path.c_str());
    return path;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::ifstream in(path.c_str());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

Child Start(const std::wstring& program, const std::wstring& arguments) {
    std::wstring exe =
        program.find(L'\\') == std::wstring::npos ? ProgramFolder() + program : program;
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    Child child;
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info)) {
        child.process.reset(info.hProcess);
        child.id = info.dwProcessId;
        CloseHandle(info.hThread);
    }
    return child;
}

void EndAll(std::deque<Child>& children) {
    for (Child& child : children) {
        if (child.process && child.Running()) {
            TerminateProcess(child.process.get(), 1);
            child.WaitEnded(5000);
        }
    }
    children.clear();
}

bool MakeShortcut(const std::wstring& shortcutPath, const std::wstring& target,
                  const std::wstring& arguments) {
    std::wstring folder = shortcutPath.substr(0, shortcutPath.find_last_of(L'\\'));
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    bool saved = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        link->SetPath(target.c_str());
        link->SetArguments(arguments.c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(shortcutPath.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    if (initialised) {
        CoUninitialize();
    }
    return saved;
}

#if defined(_WIN64)
namespace {

// One entry of the GDI handle table the process environment block points to.
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24, "the table's 64-bit layout");
constexpr std::size_t kGdiHandleCount = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;

} // namespace
#endif

std::optional<long> GdiObjectCount(HANDLE process) {
#if !defined(_WIN64)
    // A 32-bit program under Wine finds no GDI handle table in its process environment
    // block (the field stays null), so there is nothing to count.
    (void)process;
    return std::nullopt;
#else
    PROCESS_BASIC_INFORMATION info = {};
    ULONG length = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &info, sizeof info, &length) !=
        0) {
        return std::nullopt;
    }
    std::uint64_t table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process,
                           reinterpret_cast<char*>(info.PebBaseAddress) + kPebGdiTableOffset,
                           &table, sizeof table, &read) ||
        table == 0) {
        return std::nullopt;
    }
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    if (!ReadProcessMemory(process, reinterpret_cast<void*>(table), entries.data(),
                           entries.size() * sizeof(GdiHandleEntry), &read)) {
        return std::nullopt;
    }
    return static_cast<long>(std::count_if(entries.begin(), entries.end(),
                                           [](const GdiHandleEntry& e) { return e.type != 0; }));
#endif
}

std::size_t PrivateBytes(HANDLE process) {
    // Wine's process memory counters stand still; its map of the address space does not.
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region = {};
    const char* address = nullptr;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            total += region.RegionSize;
        }
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) {
            break;
        }
        address = next;
    }
    return total;
}

void SetStandInRecord(const std::wstring& path) {
    SetEnvironmentVariableW(L"NUV_STANDIN_RECORD", path.c_str());
}

} // namespace testsupport
