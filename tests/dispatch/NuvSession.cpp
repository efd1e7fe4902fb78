#include "tests/dispatch/NuvSession.h"

#include "common/win/UniqueHandle.h"
#include "standins/nuvapi/core/ControlProtocol.h"
#include "tools/nuvctl/core/FloodMix.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

constexpr wchar_t kStandInKey[] = L"Software\\VORN\\NUVAPI-StandIn";
constexpr wchar_t kCurrentVersionKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr wchar_t kAppDefaultsKey[] = L"Software\\Wine\\AppDefaults\\NUV.exe";
constexpr DWORD kStartTimeoutMs = 30000;

void SetText(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    RegSetKeyValueW(root, key, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::wstring> GetText(HKEY root, const wchar_t* key, const wchar_t* name) {
    wchar_t text[512] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(text);
}

void CopyFolder(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found = {};
    const win::UniqueFind search(FindFirstFileW((from + L"\\*").c_str(), &found));
    if (!search) {
        return;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            CopyFileW((from + L"\\" + found.cFileName).c_str(),
                      (to + L"\\" + found.cFileName).c_str(), FALSE);
        }
    } while (FindNextFileW(search.get(), &found));
}

void RemoveFolder(const std::wstring& folder) {
    std::wstring from = folder + L'\0';
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

struct NuvWindows {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    auto* collected = reinterpret_cast<NuvWindows*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == collected->pid) {
        collected->windows.push_back(hwnd);
    }
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD pid) {
    NuvWindows collected{pid, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&collected));
    return collected.windows;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::wstring Title(HWND hwnd) {
    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    return title;
}

std::wstring ClassName(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

// Memory in another process. The tooltip controls' messages carry pointers that no
// process boundary translates, so what they point to must lie in the control's process.
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, std::size_t size)
        : m_process(process),
          m_address(static_cast<char*>(
              VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))) {}
    ~RemoteMemory() {
        if (m_address) {
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        }
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    explicit operator bool() const { return m_address != nullptr; }
    // The address, as the other process sees it, offset bytes in.
    template <typename T> T* At(std::size_t offset) const {
        return reinterpret_cast<T*>(m_address + offset);
    }
    template <typename T> bool Write(std::size_t offset, const T& value) const {
        return WriteProcessMemory(m_process, m_address + offset, &value, sizeof value, nullptr);
    }
    template <typename T> bool Read(std::size_t offset, T* value) const {
        return ReadProcessMemory(m_process, m_address + offset, value, sizeof *value, nullptr);
    }

private:
    HANDLE m_process;
    char* m_address;
};

} // namespace

std::wstring WinePath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c) {
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    }
    return path;
}

void SetStandInNumber(const wchar_t* name, std::optional<std::uint32_t> value) {
    if (value) {
        DWORD data = *value;
        RegSetKeyValueW(HKEY_CURRENT_USER, kStandInKey, name, REG_DWORD, &data, sizeof data);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kStandInKey, name);
    }
}

std::vector<std::pair<std::uint64_t, std::uint32_t>> FloodPosts(std::size_t count) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> posts;
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = nuvctl::FloodNotification(i);
        posts.emplace_back(n.wParam, n.lParam);
    }
    return posts;
}

NuvRun::~NuvRun() {
    Stop();
    if (m_savedProductName) {
        SetText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, L"ProductName", *m_savedProductName);
    }
    // Later programs of that name get the prefix's own version again, and the stand-in
    // its defaults.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kAppDefaultsKey, L"Version");
    RegDeleteTreeW(HKEY_CURRENT_USER, kStandInKey);
    if (!m_folder.empty()) {
        RemoveFolder(m_folder);
    }
}

bool NuvRun::Start(const NuvRunOptions& options) {
    m_folder = FreshTempPath(L"nuv");
    CreateDirectoryW(m_folder.c_str(), nullptr);
    const std::wstring bin =
        options.programFolder.empty() ? ProgramFolder() : options.programFolder;
    for (const wchar_t* file : {L"NUV.exe", L"NUVAPI.dll", L"NUVAPI_StandIn.dll"}) {
        if (!CopyFileW((bin + file).c_str(), (m_folder + L"\\" + file).c_str(), FALSE)) {
            return false;
        }
    }
    if (options.keyboardLibrary &&
        !CopyFileW((WinePath(NUV_TEST_DOUBLES_DIR) + L"\\KELVKB_DLL.dll").c_str(),
                   (m_folder + L"\\KELVKB_DLL.dll").c_str(), FALSE)) {
        return false;
    }
    CopyFolder(options.pictureFolder, m_folder + L"\\images");

    m_serviceRecord = m_folder + L"\\service.txt";
    m_programsRecord = m_folder + L"\\programs.txt";
    m_output = m_folder + L"\\stdout.txt";
    RegDeleteTreeW(HKEY_CURRENT_USER, kStandInKey);
    SetText(HKEY_CURRENT_USER, kStandInKey, L"RecordFile", m_serviceRecord);
    SetStandInNumber(L"Status47B", options.status47B);
    SetStandInNumber(L"Status45B", options.status45B);
    SetStandInNumber(L"Volume", static_cast<std::uint32_t>(options.volume));
    SetStandInNumber(L"Brightness", static_cast<std::uint32_t>(options.brightness));
    SetText(HKEY_CURRENT_USER, kAppDefaultsKey, L"Version", options.version);
    m_savedProductName = GetText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, L"ProductName");
    SetText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, L"ProductName", options.productName);

    SetStandInRecord(m_programsRecord);
    for (const auto& [name, value] : options.environment) {
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    win::UniqueFile output(CreateFileW(m_output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::wstring exe = m_folder + L"\\NUV.exe";
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION info = {};
    BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, m_folder.c_str(), &startup, &info);
    for (const auto& entry : options.environment) {
        SetEnvironmentVariableW(entry.first.c_str(), nullptr);
    }
    if (!started) {
        return false;
    }
    m_child.process.reset(info.hProcess);
    m_child.id = info.dwProcessId;
    CloseHandle(info.hThread);
    m_channel = nuvapi::ControlClient::Connect(kStartTimeoutMs);
    return m_channel && m_channel->Request("ping") == std::string(nuvapi::kReplyOk) &&
           WaitFor([&] { return Controller() != nullptr; }, kStartTimeoutMs);
}

bool NuvRun::Post(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& notifications) {
    if (!m_channel) {
        return false;
    }
    // Written in batches ahead of their replies, as fast as the channel takes them.
    constexpr std::size_t kBatch = 64;
    for (std::size_t start = 0; start < notifications.size(); start += kBatch) {
        const std::size_t end = std::min(notifications.size(), start + kBatch);
        std::string lines;
        for (std::size_t i = start; i < end; ++i) {
            if (notifications[i].first == 1) {
                ++m_audioRequests;
            }
            lines += nuvapi::FormatPostLine(notifications[i].first, notifications[i].second);
            lines += '\n';
        }
        if (!m_channel->Send(lines)) {
            return false;
        }
        for (std::size_t i = start; i < end; ++i) {
            if (m_channel->ReadReply() != std::string(nuvapi::kReplyOk)) {
                return false;
            }
        }
    }
    return true;
}

bool NuvRun::PostEvents(const std::vector<std::uint32_t>& codes) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> notifications;
    for (std::uint32_t code : codes) {
        notifications.emplace_back(0, code);
    }
    return Post(notifications);
}

std::size_t NuvRun::CountInRecord(const std::string& line) const {
    auto lines = ServiceRecord();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool NuvRun::Fence(DWORD timeoutMs) {
    if (!Post({{1, 0}})) {
        return false;
    }
    // InitService asks for one re-initialisation itself.
    const std::size_t expected = 1 + m_audioRequests;
    return WaitFor([&] { return CountInRecord("InitAudio") >= expected; }, timeoutMs);
}

HWND NuvRun::Controller() const {
    for (HWND hwnd : TopLevelWindows(m_child.id)) {
        if (Title(hwnd) == L"VORNNUV") {
            return hwnd;
        }
    }
    return nullptr;
}

PopupShown NuvRun::Popup() const {
    // The popup is the one layered window without an owner; the bar's windows are
    // owned by the controller and by the bar's frame.
    for (HWND hwnd : TopLevelWindows(m_child.id)) {
        if (GetWindow(hwnd, GW_OWNER) == nullptr &&
            (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) && Title(hwnd) != L"VORNNUV") {
            RECT r = {};
            GetWindowRect(hwnd, &r);
            return {true, r.right - r.left, r.bottom - r.top, IsWindowVisible(hwnd) != 0, r.left,
                    r.top};
        }
    }
    return {};
}

std::multiset<int> NuvRun::BarIndicators() const {
    std::multiset<int> ids;
    for (HWND top : TopLevelWindows(m_child.id)) {
        for (HWND child : Children(top)) {
            ids.insert(GetDlgCtrlID(child));
        }
    }
    return ids;
}

std::map<int, std::wstring> NuvRun::BarTooltips() const {
    constexpr std::size_t kTextChars = 1100;
    using Text = std::array<wchar_t, kTextChars>;
    constexpr std::size_t kTextOffset = sizeof(TTTOOLINFOW);
    std::map<int, std::wstring> tips;
    const RemoteMemory remote(m_child.process.get(), kTextOffset + sizeof(Text));
    if (!remote) {
        return tips;
    }
    const auto remoteInfo = reinterpret_cast<LPARAM>(remote.At<TTTOOLINFOW>(0));
    for (HWND tooltip : TopLevelWindows(m_child.id)) {
        if (ClassName(tooltip) != TOOLTIPS_CLASSW) {
            continue;
        }
        const auto tools = static_cast<WPARAM>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
        for (WPARAM index = 0; index < tools; ++index) {
            TTTOOLINFOW info = {};
            info.cbSize = sizeof info;
            if (!remote.Write(0, info) ||
                !SendMessageW(tooltip, TTM_ENUMTOOLSW, index, remoteInfo) ||
                !remote.Read(0, &info)) {
                continue;
            }
            info.lpszText = remote.At<wchar_t>(kTextOffset);
            Text text = {};
            if (!remote.Write(0, info) || !remote.Write(kTextOffset, text)) {
                continue;
            }
            SendMessageW(tooltip, TTM_GETTEXTW, kTextChars, remoteInfo);
            if (remote.Read(kTextOffset, &text)) {
                text.back() = L'\0';
                tips[GetDlgCtrlID(info.hwnd)] = text.data();
            }
        }
    }
    return tips;
}

std::size_t NuvRun::WindowCount() const {
    std::size_t count = 0;
    for (HWND top : TopLevelWindows(m_child.id)) {
        count += 1 + Children(top).size();
    }
    return count;
}

std::vector<std::string> NuvRun::WindowSnapshot() const {
    auto describe = [](const char* kind, HWND hwnd) {
        // A registered class name may carry handle values that differ between runs.
        std::wstring name = ClassName(hwnd);
        name = name.substr(0, name.find(L':'));
        RECT r = {};
        GetWindowRect(hwnd, &r);
        char line[512];
        std::snprintf(line, sizeof line, "%s %ls '%ls' id=%d rect=%ld,%ld,%ld,%ld visible=%d", kind,
                      name.c_str(), Title(hwnd).c_str(), GetDlgCtrlID(hwnd), r.left, r.top, r.right,
                      r.bottom, IsWindowVisible(hwnd) ? 1 : 0);
        return std::string(line);
    };
    std::vector<std::string> lines;
    for (HWND top : TopLevelWindows(m_child.id)) {
        lines.push_back(describe("window", top));
        for (HWND child : Children(top)) {
            lines.push_back(describe("child", child));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string NuvRun::StandardOutput() const {
    std::ifstream in(m_output.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool NuvRun::Stop() {
    if (!m_child.process || !m_child.Running()) {
        return true;
    }
    m_channel.reset();
    if (HWND controller = Controller()) {
        PostMessageW(controller, WM_CLOSE, 0, 0);
    }
    if (m_child.WaitEnded(20000)) {
        return true;
    }
    TerminateProcess(m_child.process.get(), 1);
    m_child.WaitEnded(5000);
    return false;
}

} // namespace testsupport
