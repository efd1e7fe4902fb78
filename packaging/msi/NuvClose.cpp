// NUVClose.exe "PATH\NUV.exe": the installer runs it before it replaces or removes NUV's
// files, from its own Binary table (so a missing or broken installed copy never blocks a
// repair or a removal). A running NUV is found by its process image, the installed
// program file, not by a window title another program may also have. It is asked to end
// as a user would end it, with WM_CLOSE to its controller window "VORNNUV" (which NUV
// lets through the message filter, so a helper of the non-elevated part of an
// installation reaches an elevated NUV), and given a bounded time to go; one still there
// is ended when this helper has the rights to, as in the elevated part of the
// installation. A Windows program: no console window. Exit code 0 when no NUV runs any
// more, 1 when one still does, 2 on a usage error.
#include "packaging/msi/CommandArguments.h"
#include "packaging/msi/core/ProcessImage.h"

#include "actions/core/CameraAppChoice.h"
#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kControllerTitle[] = L"VORNNUV";
constexpr DWORD kCloseWaitMs = 10000;
constexpr DWORD kTerminateWaitMs = 5000;
constexpr DWORD kPollMs = 50;

std::wstring ImagePathOf(DWORD id) {
    const win::UniqueKernelHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &length)) {
        return {};
    }
    return std::wstring(path, length);
}

// The running processes of that program file. Only processes of its file name are asked
// for their image.
std::vector<std::uint32_t> RunningInstances(const std::wstring& imagePath) {
    const std::wstring fileName = imagePath.substr(imagePath.find_last_of(L'\\') + 1);
    std::vector<nuvsetup::ProcessImage> candidates;
    const win::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return {};
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (actions::SameNameIgnoringCase(entry.szExeFile, fileName)) {
            candidates.push_back({entry.th32ProcessID, ImagePathOf(entry.th32ProcessID)});
        }
    }
    return nuvsetup::ProcessesWithImage(candidates, imagePath);
}

BOOL CALLBACK CloseController(HWND window, LPARAM lParam) {
    const auto& ids = *reinterpret_cast<const std::vector<std::uint32_t>*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[16] = {};
    if (std::find(ids.begin(), ids.end(), owner) != ids.end() &&
        GetWindowTextW(window, title, 16) > 0 && wcscmp(title, kControllerTitle) == 0) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

bool WaitUntilGone(const std::wstring& imagePath, DWORD limitMs) {
    for (DWORD waited = 0; !RunningInstances(imagePath).empty(); waited += kPollMs) {
        if (waited >= limitMs) {
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

void Terminate(std::uint32_t id) {
    const win::UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (process) {
        TerminateProcess(process.get(), 1);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::wstring> arguments = nuvsetup::CommandArguments();
    if (arguments.size() != 1) {
        return 2;
    }
    const std::wstring& imagePath = arguments[0];
    std::vector<std::uint32_t> ids = RunningInstances(imagePath);
    if (ids.empty()) {
        return 0;
    }
    EnumWindows(CloseController, reinterpret_cast<LPARAM>(&ids));
    if (WaitUntilGone(imagePath, kCloseWaitMs)) {
        return 0;
    }
    for (std::uint32_t id : RunningInstances(imagePath)) {
        Terminate(id);
    }
    return WaitUntilGone(imagePath, kTerminateWaitMs) ? 0 : 1;
}
