#include "actions/core/ImagingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace actions {
namespace {

// One installed device as the shell would read it; nullopt is a failing read.
struct FakeDevice {
    std::optional<std::wstring> className = L"Image";
    bool classDescription = true;
    bool friendlyName = true;
    std::optional<std::wstring> hardwareId;
    std::optional<std::wstring> objectName;
};

class FakeDeviceList : public ImagingDeviceList {
public:
    explicit FakeDeviceList(std::vector<FakeDevice> devices) : m_devices(std::move(devices)) {}
    bool Exists(std::size_t i) override { return i < m_devices.size(); }
    std::optional<std::wstring> ClassName(std::size_t i) override { return m_devices[i].className; }
    bool ClassHasDescription(std::size_t i) override { return m_devices[i].classDescription; }
    bool HasFriendlyName(std::size_t i) override { return m_devices[i].friendlyName; }
    std::optional<std::wstring> FirstHardwareId(std::size_t i) override {
        return m_devices[i].hardwareId;
    }
    std::optional<std::wstring> DeviceObjectName(std::size_t i) override {
        return m_devices[i].objectName;
    }

private:
    std::vector<FakeDevice> m_devices;
};

struct FindCase {
    const char* what;
    std::vector<FakeDevice> devices;
    CameraDeviceIds expected;
};

TEST(FindImagingDevice, ChoosesTheFirstCompleteImageDevice) {
    const CameraDeviceIds before{L"OLD\\ID", L"\\Device\\Old"};
    FakeDevice usb{L"USB", true, true, L"USB\\HUB", L"\\Device\\Hub"};
    FakeDevice camA{L"Image", true, true, L"USB\\VID_1&PID_A", L"\\Device\\CamA"};
    FakeDevice camB{L"Image", true, true, L"USB\\VID_1&PID_B", L"\\Device\\CamB"};
    FakeDevice unnamed = camA;
    unnamed.friendlyName = false;
    FakeDevice lowerCase = camA;
    lowerCase.className = L"image";
    FakeDevice noClass = camA;
    noClass.className = std::nullopt;
    FakeDevice noDescription = camA;
    noDescription.classDescription = false;
    FakeDevice noHardwareId = camA;
    noHardwareId.hardwareId = std::nullopt;
    FakeDevice noObjectName = camA;
    noObjectName.objectName = std::nullopt;

    const FindCase cases[] = {
        {"two image devices: the first",
         {usb, camA, camB},
         {L"USB\\VID_1&PID_A", L"\\Device\\CamA"}},
        {"no friendly name is passed over",
         {unnamed, camB},
         {L"USB\\VID_1&PID_B", L"\\Device\\CamB"}},
        {"only device unnamed: nothing found", {usb, unnamed}, before},
        {"class name case matters", {lowerCase}, before},
        {"unreadable class", {noClass}, before},
        {"class without description", {noDescription}, before},
        {"no hardware identifier", {noHardwareId}, before},
        // The hardware identifier read before the failing object name stays.
        {"object name unreadable", {noObjectName}, {L"USB\\VID_1&PID_A", L"\\Device\\Old"}},
        {"object name unreadable, later device",
         {noObjectName, camB},
         {L"USB\\VID_1&PID_B", L"\\Device\\CamB"}},
        {"no devices", {}, before},
    };
    for (const auto& c : cases) {
        FakeDeviceList list(c.devices);
        CameraDeviceIds ids = before;
        FindImagingDevice(list, ids);
        EXPECT_EQ(ids.hardwareId, c.expected.hardwareId) << c.what;
        EXPECT_EQ(ids.objectName, c.expected.objectName) << c.what;
    }
}

TEST(FindImagingDevice, IdentifiersAreHeldTo255Characters) {
    FakeDeviceList list({{L"Image", true, true, std::wstring(300, L'h'), std::wstring(400, L'o')}});
    CameraDeviceIds ids;
    FindImagingDevice(list, ids);
    EXPECT_EQ(ids.hardwareId, std::wstring(255, L'h'));
    EXPECT_EQ(ids.objectName, std::wstring(255, L'o'));
}

// The device list of the switch, recording every call as a line.
class FakeSwitch : public DeviceSwitchPort {
public:
    std::vector<HardwareIdResult> ids;
    std::optional<std::uint32_t> statusBefore = kNodeStarted | kNodeDisableable;
    std::optional<std::uint32_t> statusAfter = 0;
    std::map<int, std::uint32_t> failingCall; // call number 1-4 -> error code
    std::optional<std::uint32_t> installFlags = 0;
    std::vector<std::wstring> calls;
    std::vector<std::wstring> debug;

    bool Exists(std::size_t i) override { return i < ids.size(); }
    HardwareIdResult ReadFirstHardwareId(std::size_t i) override {
        calls.push_back(L"read " + std::to_wstring(i));
        return ids[i];
    }
    std::optional<std::uint32_t> NodeStatus(std::size_t i) override {
        calls.push_back(L"status " + std::to_wstring(i));
        return m_statusReads++ == 0 ? statusBefore : statusAfter;
    }
    void RunStopProgram() override { calls.push_back(L"stop program"); }
    CallResult SetStateChange(std::size_t i, StateChange change) override {
        calls.push_back(L"set " + std::to_wstring(i) + L" " +
                        std::to_wstring(static_cast<std::uint32_t>(change)));
        return Call();
    }
    CallResult ApplyStateChange(std::size_t i) override {
        calls.push_back(L"apply " + std::to_wstring(i));
        return Call();
    }
    std::optional<std::uint32_t> InstallFlags(std::optional<std::size_t> i) override {
        calls.push_back(L"install params " + (i ? std::to_wstring(*i) : L"none"));
        return installFlags;
    }
    void DebugOutput(const std::wstring& text) override { debug.push_back(text); }

private:
    CallResult Call() {
        auto failing = failingCall.find(++m_changeCalls);
        return failing == failingCall.end() ? CallResult{} : CallResult{false, failing->second};
    }
    int m_statusReads = 0;
    int m_changeCalls = 0;
};

HardwareIdResult Id(const wchar_t* id) {
    return {HardwareIdStatus::Read, id};
}
const HardwareIdResult kNoId{HardwareIdStatus::NoIdentifier, L""};
const HardwareIdResult kReadFails{HardwareIdStatus::Failed, L""};

TEST(SwitchImagingDevice, RunningDisableableCameraIsStoppedThenDisabled) {
    FakeSwitch port;
    port.ids = {Id(L"ACPI\\PNP0A08"), kNoId, Id(L"USB\\CAM"), Id(L"USB\\OTHER")};
    std::uint8_t state = 0;
    SwitchImagingDevice(port, L"USB\\CAM", state);
    EXPECT_EQ(state, 1);
    const std::vector<std::wstring> expected = {
        L"read 0",  L"read 1",  L"read 2",  L"status 2", L"stop program",    L"set 2 3",
        L"apply 2", L"set 2 2", L"apply 2", L"status 2", L"install params 2"};
    EXPECT_EQ(port.calls, expected);
    EXPECT_TRUE(port.debug.empty());
}

TEST(SwitchImagingDevice, StoppedCameraIsEnabledWithoutTheStopProgram) {
    FakeSwitch port;
    port.ids = {Id(L"USB\\CAM")};
    port.statusBefore = kNodeDisableable;
    port.statusAfter = kNodeStarted | kNodeDisableable;
    port.installFlags = kNeedRestart;
    std::uint8_t state = 1;
    SwitchImagingDevice(port, L"USB\\CAM", state);
    EXPECT_EQ(state, 0);
    const std::vector<std::wstring> expected = {L"read 0",   L"status 0",        L"set 0 3",
                                                L"apply 0",  L"set 0 1",         L"apply 0",
                                                L"status 0", L"install params 0"};
    EXPECT_EQ(port.calls, expected);
    EXPECT_EQ(port.debug, (std::vector<std::wstring>{L"Device Running!",
                                                     L"Property change requires a reboot!"}));
}

TEST(SwitchImagingDevice, RunningButNotDisableableIsDisabledWithoutTheStopProgram) {
    FakeSwitch port;
    port.ids = {Id(L"USB\\CAM")};
    port.statusBefore = kNodeStarted;
    std::uint8_t state = 0;
    SwitchImagingDevice(port, L"USB\\CAM", state);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), L"stop program"), 0);
    EXPECT_EQ(port.calls[4], L"set 0 2");
}

TEST(SwitchImagingDevice, UnreadableStatusDisablesButKeepsTheStateByte) {
    FakeSwitch port;
    port.ids = {Id(L"USB\\CAM")};
    port.statusBefore = std::nullopt;
    std::uint8_t state = 0;
    SwitchImagingDevice(port, L"USB\\CAM", state);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(port.calls[2], L"set 0 3");
    EXPECT_EQ(port.calls[4], L"set 0 2");
}

TEST(SwitchImagingDevice, AFailingStateChangeIsReportedWithItsStepAndTheEndStillRuns) {
    struct Case {
        int failingCall;
        bool running;
        const wchar_t* message;
    };
    const Case cases[] = {
        {1, true, L"[ERROR] Failed to DISABLE driver! Error Code = 5, Line = 1373\n"},
        {2, false, L"[ERROR] Failed to ENABLE driver! Error Code = 5, Line = 1382\n"},
        {3, true, L"[ERROR] Failed to DISABLE driver! Error Code = 5, Line = 1397\n"},
        {4, false, L"[ERROR] Failed to ENABLE driver! Error Code = 5, Line = 1406\n"},
    };
    for (const auto& c : cases) {
        FakeSwitch port;
        port.ids = {Id(L"USB\\CAM")};
        port.statusBefore = c.running ? kNodeStarted : 0;
        port.statusAfter = kNodeStarted | kNodeDisableable;
        port.failingCall[c.failingCall] = 5;
        std::uint8_t state = 7;
        SwitchImagingDevice(port, L"USB\\CAM", state);
        EXPECT_EQ(state, c.running ? 1 : 0);
        EXPECT_EQ(port.debug, std::vector<std::wstring>{c.message}) << c.failingCall;
        EXPECT_EQ(port.calls.back(), L"install params 0");
        // Nothing after the failing call but the final read of the install parameters.
        EXPECT_EQ(port.calls.size(), 2u + c.failingCall + 1u);
    }
}

TEST(SwitchImagingDevice, WithoutAMatchNothingIsSwitched) {
    struct Case {
        const char* what;
        std::vector<HardwareIdResult> ids;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        {"no device has the identifier",
         {Id(L"USB\\A"), kNoId, Id(L"usb\\cam")},
         {L"read 0", L"read 1", L"read 2", L"install params 2"}},
        {"a failing read ends the search",
         {Id(L"USB\\A"), kReadFails, Id(L"USB\\CAM")},
         {L"read 0", L"read 1", L"install params 1"}},
        {"no devices", {}, {L"install params none"}},
    };
    for (const auto& c : cases) {
        FakeSwitch port;
        port.ids = c.ids;
        port.installFlags = std::nullopt;
        std::uint8_t state = 9;
        SwitchImagingDevice(port, L"USB\\CAM", state);
        EXPECT_EQ(state, 9) << c.what;
        EXPECT_EQ(port.calls, c.calls) << c.what;
        EXPECT_EQ(port.debug, std::vector<std::wstring>{L"[ERROR] Get Device Install Params!\n"})
            << c.what;
    }
}

} // namespace
} // namespace actions
