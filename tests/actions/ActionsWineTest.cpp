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
    const std::wstring camera = testsupport::ProgramFolder() + L"Camera.exe";
    ASSERT_TRUE(testsupport::MakeShortcut(actions::kCameraShortcutWin10, camera, L"via-camera10"));
    ASSERT_TRUE(testsupport::MakeShortcut(actions::kCameraShortcutWin8, camera, L"via-camera8x"));

    actions::LaunchCameraApp(L"WIN7");
    actions::LaunchCameraApp(L"");
    actions::LaunchCameraApp(L"WIN10");
    ASSERT_TRUE(testsupport::WaitFor([&] { return Contains(Record(), "via-camera10"); }, 20000));
    actions::LaunchCameraApp(L"win8");
    ASSERT_TRUE(testsupport::WaitFor([&] { return Contains(Record(), "via-camera8x"); }, 20000));

    // Wine starts a shortcut's target with its own show command (1), whatever the
    // caller asks for, so the hidden start cannot be seen here.
    auto lines = Record();
    ASSERT_EQ(lines.size(), 2u) << "nothing else was started";
    EXPECT_EQ(lines[0].rfind("Camera.exe started ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("args=via-camera10"), std::string::npos);
    EXPECT_NE(lines[1].find("args=via-camera8x"), std::string::npos);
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

    EXPECT_FALSE(actions::EndCameraProcess(L""));
    EXPECT_FALSE(actions::EndCameraProcess(L"WIN7"));
    EXPECT_TRUE(actions::EndCameraProcess(L"WIN10"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !a.Running() || !b.Running(); }, 10000));
    EXPECT_NE(a.Running(), b.Running()) << "exactly one of the two ended";
    EXPECT_TRUE(camera.Running());

    EXPECT_TRUE(actions::EndCameraProcess(L"WIN10"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !a.Running() && !b.Running(); }, 10000));
    EXPECT_FALSE(actions::EndCameraProcess(L"WIN10")) << "only Camera.exe is left";
    EXPECT_TRUE(camera.Running());
    EXPECT_TRUE(actions::EndCameraProcess(L"WIN8"));
    EXPECT_TRUE(camera.WaitEnded(10000));
}

TEST(StopProgram, RunsFromTheGivenFolderWithTheObjectNameAndIsWaitedFor) {
    std::wstring record = testsupport::FreshTempPath(L"vidstop.txt");
    testsupport::SetStandInRecord(record);
    // A program of that name in the current folder must not be the one started.
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring elsewhere = testsupport::FreshTempPath(L"dir");
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    SetCurrentDirectoryW(elsewhere.c_str());
    CopyFileW((testsupport::ProgramFolder() + L"Camera.exe").c_str(),
              (elsewhere + L"\\VIDSTOP.EXE").c_str(), FALSE);

    EXPECT_TRUE(actions::RunStopProgram(testsupport::ProgramFolder(), L"\\Device\\0000004f"));
    // Waited for: its line is there as soon as the call returns.
    auto lines = testsupport::ReadLines(record);
    ASSERT_EQ(lines.size(), 1u);
    std::wstring folder = testsupport::ProgramFolder();
    std::string expectedPath = "path=" + std::string(folder.begin(), folder.end()) + "VIDSTOP.EXE";
    EXPECT_EQ(lines[0].rfind("VIDSTOP.EXE started show=0 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(expectedPath), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" args=\\Device\\0000004f"), std::string::npos) << lines[0];

    EXPECT_FALSE(actions::RunStopProgram(elsewhere + L"\\missing\\", L"x"));
    SetCurrentDirectoryW(current);
    DeleteFileW((elsewhere + L"\\VIDSTOP.EXE").c_str());
    RemoveDirectoryW(elsewhere.c_str());
    DeleteFileW(record.c_str());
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
