// The service stand-in as the program sees it: a real window receives what nuvctl sends
// through the control pipe, in order, and the record file shows every call.
#include "common/win/UniqueHandle.h"
#include "standins/nuvapi/ControlClient.h"
#include "standins/nuvapi/StandinConfig.h"
#include "standins/nuvapi/StandinService.h"
#include "tools/nuvctl/core/FloodMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Message = std::pair<unsigned long long, unsigned long long>;

std::vector<Message>* g_received = nullptr;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SERVICE_NOTIFY && g_received) {
        // lParam carries an unsigned 32-bit value, sign-extended in the 32-bit build.
        g_received->emplace_back(wParam, static_cast<std::uint32_t>(lParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// Runs nuvctl with the arguments and returns its exit code (-1 when it did not end).
int RunNuvctl(const std::wstring& args) {
    std::wstring exe = ProgramFolder() + L"nuvctl.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi)) {
        return -1;
    }
    win::UniqueKernelHandle process(pi.hProcess);
    win::UniqueKernelHandle thread(pi.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

void SetConfig(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, nuvapi::kConfigKey, name, REG_DWORD, &value, sizeof value);
}

void SetConfig(const wchar_t* name, const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, nuvapi::kConfigKey, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, nuvapi::kConfigKey);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_recordPath = std::wstring(temp) + L"nuvapi-standin-test.txt";
        DeleteFileW(m_recordPath.c_str());
        SetConfig(L"RecordFile", m_recordPath);

        WNDCLASSW wc = {};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"StandInTestReceiver";
        RegisterClassW(&wc);
        m_window = CreateWindowExW(0, wc.lpszClassName, L"receiver", WS_OVERLAPPED, 0, 0, 10, 10,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_window, nullptr);
        g_received = &m_received;
    }

    void TearDown() override {
        g_received = nullptr;
        DestroyWindow(m_window);
        RegDeleteTreeW(HKEY_CURRENT_USER, nuvapi::kConfigKey);
        DeleteFileW(m_recordPath.c_str());
    }

    // Everything queued for the window so far; posts are complete once nuvctl ends.
    void Drain() {
        MSG msg;
        while (PeekMessageW(&msg, m_window, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }

    std::vector<std::string> RecordLines() const {
        std::vector<std::string> lines;
        std::ifstream in(m_recordPath.c_str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::wstring m_recordPath;
    HWND m_window = nullptr;
    std::vector<Message> m_received;
};

TEST_F(StandIn, PostsEveryRequestToTheMainWindowInOrder) {
    nuvapi::StandinService api;
    api.SetMainHandle(m_window);
    ASSERT_EQ(api.StartNUVAPIEvent(), 1);
    ASSERT_EQ(RunNuvctl(L"post 0 8 0 9 1 0 0 0xFFFFFFFF 2 241 0x10 4294967295"), 0);
    ASSERT_EQ(RunNuvctl(L"event 55 240"), 0);
    Drain();
    const std::vector<Message> expected = {{0, 8},   {0, 9},           {1, 0},  {0, 0xFFFFFFFF},
                                           {2, 241}, {16, 0xFFFFFFFF}, {0, 55}, {0, 240}};
    EXPECT_EQ(m_received, expected);
    api.StopNUVAPIEvent();
}

TEST_F(StandIn, AFloodArrivesCompleteAndInOrder) {
    nuvapi::StandinService api;
    api.SetMainHandle(m_window);
    api.StartNUVAPIEvent();
    constexpr std::size_t kCount = 3000;
    ASSERT_EQ(RunNuvctl(L"flood " + std::to_wstring(kCount)), 0);
    Drain();
    ASSERT_EQ(m_received.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        auto n = nuvctl::FloodNotification(i);
        ASSERT_EQ(m_received[i], Message(n.wParam, n.lParam)) << "at " << i;
    }
}

TEST_F(StandIn, RecordsEveryCallWithItsValues) {
    {
        nuvapi::StandinService api;
        unsigned int state = 0;
        api.SetMainHandle(m_window);
        api.InitAPI();
        api.InitAudio();
        api.InitWMI();
        api.ExecMethod(0x1000000047BULL, &state);
        api.ExecMethod(0x1000000045BULL, &state);
        api.StartNUVAPIEvent();
        api.WriteMethod(0x00C0045BULL);
        api.GetVolume();
        api.GetBrightness();
        api.GetMute();
        api.StopNUVAPIEvent();
    }
    const std::vector<std::string> expected = {"CNUVAPI",
                                               "SetMainHandle",
                                               "InitAPI",
                                               "InitAudio",
                                               "InitWMI",
                                               "ExecMethod 0x1000000047B",
                                               "ExecMethod 0x1000000045B",
                                               "StartNUVAPIEvent",
                                               "WriteMethod 0x00c0045b",
                                               "GetVolume",
                                               "GetBrightness",
                                               "GetMute",
                                               "StopNUVAPIEvent",
                                               "~CNUVAPI"};
    EXPECT_EQ(RecordLines(), expected);
}

TEST_F(StandIn, StateComesFromTheConfigurationAtEachCall) {
    nuvapi::StandinService api;
    unsigned int state = 7;
    EXPECT_EQ(api.ExecMethod(0x1000000047BULL, &state), 1);
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(api.GetVolume(), 50);
    EXPECT_EQ(api.GetBrightness(), 50);
    EXPECT_EQ(api.GetMute(), 0);

    SetConfig(L"Status47B", 0xF2);
    SetConfig(L"Status45B", 0x41);
    SetConfig(L"Volume", 0x80000000);
    SetConfig(L"Brightness", 120);
    SetConfig(L"Mute", 1);
    EXPECT_EQ(api.ExecMethod(0x1000000047BULL, &state), 1);
    EXPECT_EQ(state, 0xF2u);
    api.ExecMethod(0x1000000045BULL, &state);
    EXPECT_EQ(state, 0x41u);
    EXPECT_EQ(api.GetVolume(), INT_MIN);
    EXPECT_EQ(api.GetBrightness(), 120);
    EXPECT_EQ(api.GetMute(), 1);

    SetConfig(L"Support", 0);
    EXPECT_EQ(api.ExecMethod(0x1000000047BULL, &state), 0);
}

TEST_F(StandIn, AnswersBadRequestsAndStopsWhileASenderIsConnected) {
    nuvapi::StandinService api;
    api.SetMainHandle(m_window);
    api.StartNUVAPIEvent();
    auto client = nuvapi::ControlClient::Connect(10000);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Request("ping"), std::string("ok"));
    EXPECT_EQ(client->Request("post 0"), std::string("error bad request"));
    EXPECT_EQ(client->Request(std::string(1000, 'x')), std::string("error line too long"));
    EXPECT_EQ(client->Request("post 0 12"), std::string("ok"));

    // The sender stays connected and idle; stopping must not wait for it.
    api.StopNUVAPIEvent();
    EXPECT_FALSE(client->ReadReply());
    EXPECT_FALSE(nuvapi::ControlClient::Connect(200));
    Drain();
    EXPECT_EQ(m_received, (std::vector<Message>{{0, 12}}));
}

TEST_F(StandIn, DestructionStopsAServingChannel) {
    {
        nuvapi::StandinService api;
        api.SetMainHandle(m_window);
        api.StartNUVAPIEvent();
        api.StartNUVAPIEvent();
        ASSERT_TRUE(nuvapi::ControlClient::Connect(10000));
    }
    EXPECT_FALSE(nuvapi::ControlClient::Connect(200));
    nuvapi::StandinService unstarted;
    EXPECT_EQ(unstarted.StopNUVAPIEvent(), 1);
}

} // namespace
