#include "tests/dispatch/LinuxProcess.h"

#include "common/win/UniqueHandle.h"

#include <cctype>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

namespace {

constexpr wchar_t kProc[] = L"Z:\\proc\\";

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

} // namespace

std::optional<std::wstring> LinuxProcFolder(HANDLE process) {
    wchar_t image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, image, &length)) {
        return std::nullopt;
    }
    // Wine's Linux process carries the Windows command line, program path first.
    const std::string wanted = Lower(std::string(image, image + length));
    for (const std::wstring& pid : NumberedFolders(kProc)) {
        const std::wstring folder = kProc + pid + L"\\";
        const std::string commandLine = Lower(ReadProcFile(folder + L"cmdline"));
        if (commandLine.compare(0, commandLine.find('\0'), wanted) == 0) {
            return folder;
        }
    }
    return std::nullopt;
}

std::string ReadProcFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned long long ProcField(const std::string& text, const std::string& name) {
    const std::string label = "\n" + name + ":";
    const auto at = ("\n" + text).find(label);
    return at == std::string::npos ? 0 : std::stoull(text.substr(at + label.size() - 1));
}

std::size_t PrivateDirtyBytes(const std::wstring& procFolder) {
    // In kB.
    return static_cast<std::size_t>(
        ProcField(ReadProcFile(procFolder + L"smaps_rollup"), "Private_Dirty") * 1024);
}

} // namespace testsupport
