#include "tests/dispatch/ThreadWakeups.h"

#include "common/win/UniqueHandle.h"

#include <cctype>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

namespace {

constexpr wchar_t kProc[] = L"Z:\\proc\\";

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> NumberedFolders(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    win::UniqueFind guard(search);
    do {
        if (std::iswdigit(found.cFileName[0])) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    return names;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

unsigned long long Field(const std::string& status, const std::string& name) {
    const std::string label = "\n" + name + ":";
    const auto at = status.find(label);
    return at == std::string::npos ? 0 : std::stoull(status.substr(at + label.size()));
}

} // namespace

std::optional<ThreadWakeups> ThreadWakeups::Of(HANDLE process) {
    wchar_t image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, image, &length)) {
        return std::nullopt;
    }
    // Wine's Linux process carries the Windows command line, program path first.
    const std::string wanted = Lower(std::string(image, image + length));
    for (const std::wstring& pid : NumberedFolders(kProc)) {
        const std::wstring folder = kProc + pid + L"\\";
        const std::string commandLine = Lower(ReadAll(folder + L"cmdline"));
        if (commandLine.compare(0, commandLine.find('\0'), wanted) == 0) {
            return ThreadWakeups(folder);
        }
    }
    return std::nullopt;
}

unsigned long long ThreadWakeups::Count() const {
    unsigned long long total = 0;
    const std::wstring tasks = m_procFolder + L"task\\";
    for (const std::wstring& tid : NumberedFolders(tasks)) {
        const std::string status = ReadAll(tasks + tid + L"\\status");
        total +=
            Field(status, "voluntary_ctxt_switches") + Field(status, "nonvoluntary_ctxt_switches");
    }
    return total;
}

} // namespace testsupport
