// The camera device on Windows 7: finding the imaging device among the installed devices
// and switching it off when it runs or on when it does not. The Win32 shell reads the
// device properties and makes the SetupAPI calls through the two interfaces below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace actions {

// The identifiers FindImagingDevice keeps for the program's whole run: the device's first
// hardware identifier (to find it again) and its physical device object name (the
// argument of the stop program). Each is held to 255 characters.
struct CameraDeviceIds {
    std::wstring hardwareId;
    std::wstring objectName;
};
constexpr std::size_t kCameraIdMaxLength = 255;

// The device properties FindImagingDevice reads, one device element at a time, in
// member order; a read that fails (also one whose value does not fit) gives nothing.
class ImagingDeviceList {
public:
    virtual ~ImagingDeviceList() = default;
    virtual bool Exists(std::size_t index) = 0;
    virtual std::optional<std::wstring> ClassName(std::size_t index) = 0;
    virtual bool ClassHasDescription(std::size_t index) = 0;
    virtual bool HasFriendlyName(std::size_t index) = 0;
    virtual std::optional<std::wstring> FirstHardwareId(std::size_t index) = 0;
    virtual std::optional<std::wstring> DeviceObjectName(std::size_t index) = 0;
};

// The first device of class "Image" (exactly) that has a class description, a friendly
// name, hardware identifiers and a device object name; its identifiers go to ids. A
// device whose object name cannot be read still leaves its hardware identifier there.
void FindImagingDevice(ImagingDeviceList& list, CameraDeviceIds& ids);

enum class HardwareIdStatus { Read, NoIdentifier, Failed };
struct HardwareIdResult {
    HardwareIdStatus status = HardwareIdStatus::Failed;
    std::wstring firstId;
};

// Result of one platform call: the system error code is read right after a failure.
struct CallResult {
    bool ok = true;
    std::uint32_t error = 0;
};

enum class StateChange : std::uint32_t { Enable = 1, Disable = 2, PropertyChange = 3 };

constexpr std::uint32_t kNodeStarted = 0x8;
constexpr std::uint32_t kNodeDisableable = 0x2000;
constexpr std::uint32_t kNeedRestart = 0x80;
constexpr std::uint32_t kNeedReboot = 0x100;

// The device list and state changes SwitchImagingDevice works with.
class DeviceSwitchPort {
public:
    virtual ~DeviceSwitchPort() = default;
    virtual bool Exists(std::size_t index) = 0;
    virtual HardwareIdResult ReadFirstHardwareId(std::size_t index) = 0;
    virtual std::optional<std::uint32_t> NodeStatus(std::size_t index) = 0;
    // Runs the stop program for the camera and waits for its end.
    virtual void RunStopProgram() = 0;
    virtual CallResult SetStateChange(std::size_t index, StateChange change) = 0;
    virtual CallResult ApplyStateChange(std::size_t index) = 0;
    // The device's install flags; nothing when they cannot be read or no device element
    // was examined.
    virtual std::optional<std::uint32_t> InstallFlags(std::optional<std::size_t> index) = 0;
    virtual void DebugOutput(const std::wstring& text) = 0;
};

// Finds the device with that first hardware identifier and switches it. state becomes 1
// when the running device is being disabled, 0 when it is being enabled, and is left as
// it was when no device is found or its status cannot be read.
void SwitchImagingDevice(DeviceSwitchPort& port, std::wstring_view hardwareId, std::uint8_t& state);

} // namespace actions
