#include "tests/dispatch/ThreadWakeups.h"

#include "common/win/UniqueHandle.h"
#include "tests/dispatch/LinuxProcess.h"

#include <cwctype>
#include <string>

namespace testsupport {

std::optional<ThreadWakeups> ThreadWakeups::Of(HANDLE process) {
    if (auto folder = LinuxProcFolder(process)) {
        return ThreadWakeups(*folder);
    }
    return std::nullopt;
}

unsigned long long ThreadWakeups::Count() const {
    unsigned long long total = 0;
    const std::wstring tasks = m_procFolder + L"task\\";
    WIN32_FIND_DATAW found = {};
    const win::UniqueFind search(FindFirstFileW((tasks + L"*").c_str(), &found));
    if (!search) {
        return 0;
    }
    do {
        if (std::iswdigit(found.cFileName[0])) {
            const std::string status = ReadProcFile(tasks + found.cFileName + L"\\status");
            total += ProcField(status, "voluntary_ctxt_switches") +
                     ProcField(status, "nonvoluntary_ctxt_switches");
        }
    } while (FindNextFileW(search.get(), &found));
    return total;
}

} // namespace testsupport
