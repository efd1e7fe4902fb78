#include "actions/CameraApp.h"

#include "common/win/UniqueHandle.h"

#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <string>

namespace actions {

namespace {

// Shortcuts may be resolved by shell extensions, which need COM on the calling thread.
class ComScope {
public:
    ComScope() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (m_initialised) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool m_initialised;
};

void TerminateById(std::uint32_t id) {
    win::UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (process) {
        TerminateProcess(process.get(), 0);
    }
}

} // namespace

void LaunchCameraApp(nuv::OsFamily family, std::wstring_view programFolder) {
    const std::optional<std::wstring> shortcut = CameraShortcutFor(family, programFolder);
    if (!shortcut) {
        return;
    }
    ComScope com;
    ShellExecuteW(nullptr, nullptr, shortcut->c_str(), nullptr, nullptr, SW_HIDE);
}

void CloseCameraApp() {
    if (HWND window = FindWindowW(nullptr, kCameraWindowTitle)) {
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
    for (std::uint32_t id : ProcessesNamed(RunningProcesses(), kCameraProcessName)) {
        TerminateById(id);
    }
}

bool EndCameraProcess(nuv::OsFamily family) {
    std::optional<std::wstring_view> name = CameraProcessToEndFor(family);
    if (!name) {
        return false;
    }
    std::vector<std::uint32_t> ids = ProcessesNamed(RunningProcesses(), *name);
    if (ids.empty()) {
        return false;
    }
    TerminateById(ids.front());
    return true;
}

std::vector<ProcessEntry> RunningProcesses() {
    std::vector<ProcessEntry> processes;
    win::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return processes;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        processes.push_back({entry.th32ProcessID, entry.szExeFile});
    }
    return processes;
}

} // namespace actions
