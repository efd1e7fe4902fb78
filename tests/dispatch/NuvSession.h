// One run of NUV.exe under Wine for the end-to-end tests, observed from outside: a copy
// of the program with the service stand-in and a picture folder of the test's choice,
// the Windows family set for it, notifications sent through the stand-in's channel and
// a fence that tells when NUV has handled everything sent before it.
#pragma once

#include "standins/nuvapi/ControlClient.h"
#include "tests/support/WineSupport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct NuvRunOptions {
    // Wine's version name for NUV.exe ("win7", "win81", "win10", "vista") and the
    // product name the registry reports.
    std::wstring version = L"win7";
    std::wstring productName = L"Windows 7 Professional";
    std::wstring pictureFolder; // copied as the program's images folder
    // Where NUV.exe and the service stand-in are copied from, with a trailing backslash;
    // the built programs' folder when empty.
    std::wstring programFolder;
    bool keyboardLibrary = false;
    std::vector<std::pair<std::wstring, std::wstring>> environment;
    std::uint32_t status47B = 0;
    std::uint32_t status45B = 0;
    int volume = 45;
    int brightness = 78;
};

struct PopupShown {
    bool found = false;
    int width = 0;
    int height = 0;
    bool visible = false;
    int left = 0;
    int top = 0;
};

// A Unix path of the build tree as Wine sees it.
std::wstring WinePath(const char* unixPath);

// Sets or deletes (value nullopt) a REG_DWORD of the stand-in's configuration.
void SetStandInNumber(const wchar_t* name, std::optional<std::uint32_t> value);

// The first count notifications of nuvctl's flood (tools/nuvctl/core/FloodMix.h), as
// NuvRun::Post takes them.
std::vector<std::pair<std::uint64_t, std::uint32_t>> FloodPosts(std::size_t count);

class NuvRun {
public:
    NuvRun() = default;
    ~NuvRun();
    NuvRun(const NuvRun&) = delete;
    NuvRun& operator=(const NuvRun&) = delete;

    // Installs and starts NUV; true once its notifications are up.
    bool Start(const NuvRunOptions& options);
    // Posts notifications in order; false when the channel refused one.
    bool Post(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& notifications);
    bool PostEvents(const std::vector<std::uint32_t>& codes);
    // Returns once NUV has handled every notification posted before (it asks for an
    // audio re-initialisation and waits until the stand-in records it, at most a minute
    // unless told).
    bool Fence(DWORD timeoutMs = 60000);
    PopupShown Popup() const;
    // Control ids of the indicator buttons on the bar.
    std::multiset<int> BarIndicators() const;
    // The tooltip text of each indicator button, by its control id.
    std::map<int, std::wstring> BarTooltips() const;
    std::size_t WindowCount() const;
    // Every window of NUV (top-level windows and their children) as one sorted line each:
    // class, title, control id, rectangle, visibility; what two runs compare.
    std::vector<std::string> WindowSnapshot() const;
    HWND Controller() const;
    // The running program's picture folder, with a trailing backslash.
    std::wstring ImagesFolder() const { return m_folder + L"\\images\\"; }
    HANDLE Process() const { return m_child.process.get(); }
    // The folder NUV.exe runs from, ending in a backslash.
    std::wstring Folder() const { return m_folder + L"\\"; }
    std::vector<std::string> ServiceRecord() const { return ReadLines(m_serviceRecord); }
    std::vector<std::string> ProgramsRecord() const { return ReadLines(m_programsRecord); }
    std::string StandardOutput() const;
    // Closes the controller window as the system would and waits for the end.
    bool Stop();

private:
    std::size_t CountInRecord(const std::string& line) const;

    Child m_child;
    std::optional<nuvapi::ControlClient> m_channel;
    std::wstring m_folder;
    std::wstring m_serviceRecord;
    std::wstring m_programsRecord;
    std::wstring m_output;
    std::size_t m_audioRequests = 0;
    std::optional<std::wstring> m_savedProductName;
};

} // namespace testsupport
