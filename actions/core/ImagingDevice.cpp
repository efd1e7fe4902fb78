#include "actions/core/ImagingDevice.h"

#include <cwchar>

namespace actions {

namespace {

std::wstring Limited(const std::wstring& text) {
    return text.substr(0, kCameraIdMaxLength);
}

// The state-change steps, numbered as their messages report them.
constexpr int kSetPropertyChangeStep = 1373;
constexpr int kApplyPropertyChangeStep = 1382;
constexpr int kSetTargetStateStep = 1397;
constexpr int kApplyTargetStateStep = 1406;

std::wstring FailureMessage(bool enable, std::uint32_t error, int step) {
    wchar_t text[256];
    std::swprintf(text, 256, L"[ERROR] Failed to %ls driver! Error Code = %d, Line = %d\n",
                  enable ? L"ENABLE" : L"DISABLE", static_cast<int>(error), step);
    return text;
}

// The four calls that switch the device; false after the first failure, reported.
bool ChangeDeviceState(DeviceSwitchPort& port, std::size_t index, bool enable) {
    const StateChange target = enable ? StateChange::Enable : StateChange::Disable;
    struct Step {
        int number;
        bool apply;
        StateChange change;
    };
    const Step steps[] = {{kSetPropertyChangeStep, false, StateChange::PropertyChange},
                          {kApplyPropertyChangeStep, true, StateChange::PropertyChange},
                          {kSetTargetStateStep, false, target},
                          {kApplyTargetStateStep, true, target}};
    for (const Step& step : steps) {
        CallResult result =
            step.apply ? port.ApplyStateChange(index) : port.SetStateChange(index, step.change);
        if (!result.ok) {
            port.DebugOutput(FailureMessage(enable, result.error, step.number));
            return false;
        }
    }
    return true;
}

void ReportInstallParams(DeviceSwitchPort& port, std::optional<std::size_t> inHand) {
    std::optional<std::uint32_t> flags = port.InstallFlags(inHand);
    if (!flags) {
        port.DebugOutput(L"[ERROR] Get Device Install Params!\n");
    } else if (*flags & (kNeedRestart | kNeedReboot)) {
        port.DebugOutput(L"Property change requires a reboot!");
    }
}

} // namespace

void FindImagingDevice(ImagingDeviceList& list, CameraDeviceIds& ids) {
    for (std::size_t index = 0; list.Exists(index); ++index) {
        std::optional<std::wstring> className = list.ClassName(index);
        if (!className || *className != L"Image" || !list.ClassHasDescription(index) ||
            !list.HasFriendlyName(index)) {
            continue;
        }
        std::optional<std::wstring> hardwareId = list.FirstHardwareId(index);
        if (!hardwareId) {
            continue;
        }
        ids.hardwareId = Limited(*hardwareId);
        std::optional<std::wstring> objectName = list.DeviceObjectName(index);
        if (!objectName) {
            continue;
        }
        ids.objectName = Limited(*objectName);
        return;
    }
}

void SwitchImagingDevice(DeviceSwitchPort& port, std::wstring_view hardwareId,
                         std::uint8_t& state) {
    std::optional<std::size_t> inHand;
    std::optional<std::size_t> found;
    for (std::size_t index = 0; port.Exists(index); ++index) {
        inHand = index;
        HardwareIdResult read = port.ReadFirstHardwareId(index);
        if (read.status == HardwareIdStatus::NoIdentifier) {
            continue;
        }
        if (read.status == HardwareIdStatus::Failed) {
            break;
        }
        if (read.firstId == hardwareId) {
            found = index;
            break;
        }
    }
    if (found) {
        std::optional<std::uint32_t> status = port.NodeStatus(*found);
        bool enable = false;
        if (status && !(*status & kNodeStarted)) {
            enable = true;
            state = 0;
        } else if (status) {
            if (*status & kNodeDisableable) {
                port.RunStopProgram();
            }
            state = 1;
        }
        if (ChangeDeviceState(port, *found, enable)) {
            status = port.NodeStatus(*found);
            if (status && (*status & kNodeStarted) && (*status & kNodeDisableable)) {
                port.DebugOutput(L"Device Running!");
            }
        }
    }
    ReportInstallParams(port, inHand);
}

} // namespace actions
