// The system actions against real programs, shortcuts and devices under Wine.
#include "actions/CameraApp.h"
#include "actions/CameraDevice.h"
#include "actions/DisplayPower.h"
#include "tests/support/WineSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using testsupport::Child;

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

class CameraPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        m_record = testsupport::FreshTempPath(L"standins.txt");
        testsupport::SetStandInRecord(m_record);
    }
    void TearDown() override {
        testsupport::EndAll(m_children);
        for (const auto& p : actions::RunningProcesses()) {
            if (actions::SameNameIgnoringCase(p.exeName, L"Camera.exe") ||
                actions::SameNameIgnoringCase(p.exeName, L"WindowsCamera.exe")) {
                win::UniqueKernelHandle h(OpenProcess(PROCESS_TERMINATE, FALSE, p.id));
                TerminateProcess(h.get(), 1);
            }
        }
        DeleteFileW(m_record.c_str());
    }

    Child& StartCamera(const wchar_t* exe, const std::wstring& args) {
        m_children.push_back(testsupport::Start(exe, args));
        Child& child = m_children.back();
        EXPECT_TRUE(child.process);
        // Started means recorded: its window (if any) exists right after.
        std::string tag = "args=" + std::string(args.begin(), args.end());
        EXPECT_TRUE(testsupport::WaitFor([&] { return Contains(Record(), tag); }, 20000));
        return child;
    }

    std::vector<std::string> Record() const { return testsupport::ReadLines(m_record); }

    std::wstring m_record;
    std::deque<Child> m_children;
};

TEST_F(CameraPrograms, LaunchOpensTheFamilysShortcutHidden) {
    // The shortcuts in a folder of their own, as NUV's are beside it; a second pair at the
    // folder Windows' 64-bit Program Files (x86) would be is never opened.
    const std::wstring camera = testsupport::ProgramFolder() + L"Camera.exe";
    const std::wstring folder = testsupport::FreshTempPath(L"nuv-folder") + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring planted = L"C:\\Program Files (x86)\\VORN\\NUV\\";
    for (const wchar_t* name : {actions::kCameraShortcutWin10, actions::kCameraShortcutWin8}) {
        ASSERT_TRUE(testsupport::MakeShortcut(planted + name, camera, L"planted"));
    }
    ASSERT_TRUE(
        testsupport::MakeShortcut(folder + actions::kCameraShortcutWin10, camera, L"via-camera10"));
    ASSERT_TRUE(
        testsupport::MakeShortcut(folder + actions::kCameraShortcutWin8, camera, L"via-camera8x"));

    actions::LaunchCameraApp(nuv::OsFamily::Win7, folder);
    actions::LaunchCameraApp(nuv::OsFamily::Unknown, folder);
    actions::LaunchCameraApp(nuv::OsFamily::Win10, L"");
    actions::LaunchCameraApp(nuv::OsFamily::Win10, folder);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Contains(Record(), "via-camera10"); }, 20000));
    actions::LaunchCameraApp(nuv::OsFamily::Win8, folder);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Contains(Record(), "via-camera8x"); }, 20000));

    // Wine starts a shortcut's target with its own show command (1), whatever the
    // caller asks for, so the hidden start cannot be seen here.
    auto lines = Record();
    ASSERT_EQ(lines.size(), 2u) << "nothing else was started";
    EXPECT_EQ(lines[0].rfind("Camera.exe started ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("args=via-camera10"), std::string::npos);
    EXPECT_NE(lines[1].find("args=via-camera8x"), std::string::npos);
    for (const wchar_t* name : {actions::kCameraShortcutWin10, actions::kCameraShortcutWin8}) {
        DeleteFileW((folder + name).c_str());
        DeleteFileW((planted + name).c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

TEST_F(CameraPrograms, CloseSendsWmCloseAndTerminatesEveryCameraExe) {
    Child& first = StartCamera(L"Camera.exe", L"first");
    Child& second = StartCamera(L"Camera.exe", L"second --no-window");
    Child& other = StartCamera(L"WindowsCamera.exe", L"other --no-window");
    actions::CloseCameraApp();
    EXPECT_TRUE(first.WaitEnded(10000));
    EXPECT_TRUE(second.WaitEnded(10000));
    EXPECT_TRUE(other.Running());
    EXPECT_TRUE(Contains(Record(), "Camera.exe closed"));

    // With no window titled "Camera" the processes are still ended.
    Child& windowless = StartCamera(L"Camera.exe", L"windowless --no-window");
    actions::CloseCameraApp();
    EXPECT_TRUE(windowless.WaitEnded(10000));
}

TEST_F(CameraPrograms, EndCameraProcessEndsOnlyTheFirstMatch) {
    Child& a = StartCamera(L"WindowsCamera.exe", L"a --no-window");
    Child& b = StartCamera(L"WindowsCamera.exe", L"b --no-window");
    Child& camera = StartCamera(L"Camera.exe", L"c --no-window");

    EXPECT_FALSE(actions::EndCameraProcess(nuv::OsFamily::Unknown));
    EXPECT_FALSE(actions::EndCameraProcess(nuv::OsFamily::Win7));
    EXPECT_TRUE(actions::EndCameraProcess(nuv::OsFamily::Win10));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !a.Running() || !b.Running(); }, 10000));
    EXPECT_NE(a.Running(), b.Running()) << "exactly one of the two ended";
    EXPECT_TRUE(camera.Running());

    EXPECT_TRUE(actions::EndCameraProcess(nuv::OsFamily::Win10));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !a.Running() && !b.Running(); }, 10000));
    EXPECT_FALSE(actions::EndCameraProcess(nuv::OsFamily::Win10)) << "only Camera.exe is left";
    EXPECT_TRUE(camera.Running());
    EXPECT_TRUE(actions::EndCameraProcess(nuv::OsFamily::Win8));
    EXPECT_TRUE(camera.WaitEnded(10000));
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The stop program beside NUV, in the system folder or in neither, with copies of it in
// the current folder and along the search path that must never be started.
// The system folder as a program started from it sees itself: for a 32-bit program on
// 64-bit Windows the system folder is redirected to the 32-bit one (SysWOW64).
std::wstring SystemFolderAsRun() {
    wchar_t folder[MAX_PATH] = {};
    BOOL wow64 = FALSE;
    if (IsWow64Process(GetCurrentProcess(), &wow64) && wow64 &&
        GetSystemWow64DirectoryW(folder, MAX_PATH) != 0) {
        return folder;
    }
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

class StopProgramSearch : public ::testing::Test {
protected:
    void SetUp() override {
        m_record = testsupport::FreshTempPath(L"vidstop.txt");
        testsupport::SetStandInRecord(m_record);
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        m_systemCopy = std::wstring(system) + L"\\VIDSTOP.EXE";
        m_systemCopyAsRun = SystemFolderAsRun() + L"\\VIDSTOP.EXE";
        m_folderWithout = testsupport::FreshTempPath(L"nuv-without-vidstop");
        CreateDirectoryW(m_folderWithout.c_str(), nullptr);
        m_folderWithout += L"\\";
        m_decoys = testsupport::FreshTempPath(L"decoys");
        CreateDirectoryW(m_decoys.c_str(), nullptr);
        CopyFileW(m_stopProgram.c_str(), (m_decoys + L"\\VIDSTOP.EXE").c_str(), FALSE);
        GetCurrentDirectoryW(MAX_PATH, m_current);
        SetCurrentDirectoryW(m_decoys.c_str());
        GetEnvironmentVariableW(L"PATH", m_path, 32767);
        SetEnvironmentVariableW(L"PATH", (m_decoys + L";" + m_path).c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"PATH", m_path);
        SetCurrentDirectoryW(m_current);
        DeleteFileW(m_systemCopy.c_str());
        DeleteFileW((m_decoys + L"\\VIDSTOP.EXE").c_str());
        RemoveDirectoryW(m_decoys.c_str());
        RemoveDirectoryW(m_folderWithout.c_str());
        DeleteFileW(m_record.c_str());
    }

    const std::wstring m_stopProgram = testsupport::ProgramFolder() + L"VIDSTOP.EXE";
    std::wstring m_record;
    std::wstring m_systemCopy;
    // Where the copy in the system folder runs from, as it reports its own path.
    std::wstring m_systemCopyAsRun;
    std::wstring m_folderWithout;
    std::wstring m_decoys;
    wchar_t m_current[MAX_PATH] = {};
    wchar_t m_path[32767] = {};
};

TEST_F(StopProgramSearch, BesideTheProgramFirstThenInTheSystemFolder) {
    struct Case {
        const char* what;
        bool besideNuv;
        bool inSystemFolder;
        bool started;
    };
    const Case cases[] = {
        {"beside NUV and in the system folder", true, true, true},
        {"in the system folder only", false, true, true},
        {"in neither", false, false, false},
    };
    for (const Case& c : cases) {
        DeleteFileW(m_record.c_str());
        if (c.inSystemFolder) {
            ASSERT_TRUE(CopyFileW(m_stopProgram.c_str(), m_systemCopy.c_str(), FALSE)) << c.what;
        } else {
            DeleteFileW(m_systemCopy.c_str());
        }
        const std::wstring nuvFolder = c.besideNuv ? testsupport::ProgramFolder() : m_folderWithout;
        EXPECT_EQ(actions::RunStopProgram(nuvFolder, L"\\Device\\0000004f"), c.started) << c.what;
        // Waited for: its line is there as soon as the call returns.
        const auto lines = testsupport::ReadLines(m_record);
        if (!c.started) {
            EXPECT_TRUE(lines.empty()) << c.what << ": " << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.what;
        const std::wstring expected = c.besideNuv ? m_stopProgram : m_systemCopyAsRun;
        EXPECT_EQ(CompareStringOrdinal(
                      std::wstring(lines[0].begin(), lines[0].end()).c_str(), -1,
                      (L"VIDSTOP.EXE started show=0 path=" + expected + L" args=\\Device\\0000004f")
                          .c_str(),
                      -1, TRUE),
                  CSTR_EQUAL)
            << c.what << ": " << lines[0] << ", expected path " << Narrow(expected);
    }
}

TEST(CameraDevice, WithoutAnImagingDeviceNothingIsFoundOrSwitched) {
    // Wine lists devices but none of class "Image".
    actions::CameraIds() = {L"KEPT\\ID", L"\\Device\\Kept"};
    EXPECT_TRUE(actions::FindImagingDevice());
    EXPECT_EQ(actions::CameraIds().hardwareId, L"KEPT\\ID");
    EXPECT_EQ(actions::CameraIds().objectName, L"\\Device\\Kept");
    std::uint8_t state = 0;
    actions::SwitchImagingDevice(state, testsupport::ProgramFolder());
    EXPECT_EQ(state, 0);
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MONITORPOWER) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(DisplayPower, WalksWhatTheSystemReportsAndReportsUnreadableMonitors) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DisplayPowerTest";
    RegisterClassW(&wc);
    HWND controller = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                      nullptr, wc.hInstance, nullptr);
    ASSERT_NE(controller, nullptr);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    actions::Win32DisplayPort port(controller, out);
    auto adapter = port.Adapter(0);
    ASSERT_TRUE(adapter) << "the system lists at least one display adapter";
    EXPECT_TRUE(adapter->stateFlags & actions::kAdapterAttachedToDesktop);
    auto monitor = port.Monitor(adapter->deviceName, 0);
    ASSERT_TRUE(monitor);
    EXPECT_FALSE(monitor->interfacePath.empty());
    auto reading = port.ReadPower(monitor->interfacePath);

    actions::ToggleDisplayPower(port);
    std::rewind(out);
    char text[256] = {};
    std::size_t length = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    LONG_PTR requests = GetWindowLongPtrW(controller, GWLP_USERDATA);
    if (reading.power == actions::MonitorPower::Unknown) {
        // What Wine reports: the monitor's interface cannot be opened.
        EXPECT_EQ(std::string(text, length),
                  "LCD On/Off Function Failed: " + std::to_string(reading.error) + "\n");
        EXPECT_EQ(requests, 0);
    } else if (reading.power == actions::MonitorPower::On) {
        EXPECT_EQ(requests, 1);
    }
    DestroyWindow(controller);
}

} // namespace
