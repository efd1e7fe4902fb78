#include "actions/CameraDevice.h"

#include "actions/core/StopProgram.h"
#include "common/win/UniqueHandle.h"

#include <cfgmgr32.h>

#include <vector>

namespace actions {

namespace {

// The device elements of one list, enumerated by member index as they are asked for.
class DeviceElements {
public:
    explicit DeviceElements(DWORD flags)
        : m_list(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, flags)) {}

    bool Valid() const { return static_cast<bool>(m_list); }
    HDEVINFO List() const { return m_list.get(); }

    // The element at index, or null past the last one.
    SP_DEVINFO_DATA* At(std::size_t index) {
        while (m_elements.size() <= index) {
            SP_DEVINFO_DATA data = {};
            data.cbSize = sizeof data;
            if (!SetupDiEnumDeviceInfo(m_list.get(), static_cast<DWORD>(m_elements.size()),
                                       &data)) {
                return nullptr;
            }
            m_elements.push_back(data);
        }
        return &m_elements[index];
    }

    // A text property read into a buffer of bufferBytes; nothing when it fails or does
    // not fit. A list of strings gives its first string.
    std::optional<std::wstring> Text(std::size_t index, DWORD property, DWORD bufferBytes) {
        SP_DEVINFO_DATA* element = At(index);
        if (!element) {
            return std::nullopt;
        }
        // Two extra zero characters terminate whatever the system wrote.
        std::vector<wchar_t> buffer(bufferBytes / sizeof(wchar_t) + 2, L'\0');
        if (!SetupDiGetDeviceRegistryPropertyW(m_list.get(), element, property, nullptr,
                                               reinterpret_cast<BYTE*>(buffer.data()), bufferBytes,
                                               nullptr)) {
            return std::nullopt;
        }
        return std::wstring(buffer.data());
    }

private:
    win::UniqueDeviceInfoList m_list;
    std::vector<SP_DEVINFO_DATA> m_elements;
};

class Win32ImagingDeviceList : public ImagingDeviceList {
public:
    explicit Win32ImagingDeviceList(DeviceElements& devices) : m_devices(devices) {}

    bool Exists(std::size_t index) override { return m_devices.At(index) != nullptr; }
    std::optional<std::wstring> ClassName(std::size_t index) override {
        return m_devices.Text(index, SPDRP_CLASS, 2048);
    }
    bool ClassHasDescription(std::size_t index) override {
        std::vector<wchar_t> description(2048, L'\0');
        return SetupDiGetClassDescriptionW(&m_devices.At(index)->ClassGuid, description.data(),
                                           static_cast<DWORD>(description.size()),
                                           nullptr) != FALSE;
    }
    bool HasFriendlyName(std::size_t index) override {
        return m_devices.Text(index, SPDRP_FRIENDLYNAME, 256).has_value();
    }
    std::optional<std::wstring> FirstHardwareId(std::size_t index) override {
        return m_devices.Text(index, SPDRP_HARDWAREID, 256);
    }
    std::optional<std::wstring> DeviceObjectName(std::size_t index) override {
        return m_devices.Text(index, SPDRP_PHYSICAL_DEVICE_OBJECT_NAME, 256);
    }

private:
    DeviceElements& m_devices;
};

class Win32DeviceSwitch : public DeviceSwitchPort {
public:
    Win32DeviceSwitch(DeviceElements& devices, const std::wstring& programFolder)
        : m_devices(devices), m_programFolder(programFolder) {}

    bool Exists(std::size_t index) override { return m_devices.At(index) != nullptr; }

    HardwareIdResult ReadFirstHardwareId(std::size_t index) override {
        SP_DEVINFO_DATA* element = m_devices.At(index);
        std::vector<BYTE> buffer;
        DWORD needed = 0;
        // The value can grow between two reads; a few rounds are enough for any device.
        for (int round = 0; round < 8; ++round) {
            if (SetupDiGetDeviceRegistryPropertyW(
                    m_devices.List(), element, SPDRP_HARDWAREID, nullptr,
                    buffer.empty() ? nullptr : buffer.data(),
                    static_cast<DWORD>(buffer.size() >= 4 ? buffer.size() - 4 : 0), &needed)) {
                return {HardwareIdStatus::Read,
                        std::wstring(reinterpret_cast<const wchar_t*>(buffer.data()))};
            }
            DWORD error = GetLastError();
            if (error == ERROR_INVALID_DATA) {
                return {HardwareIdStatus::NoIdentifier, L""};
            }
            if (error != ERROR_INSUFFICIENT_BUFFER) {
                break;
            }
            // Zero-filled, with room for two more terminating characters.
            buffer.assign(static_cast<std::size_t>(needed) + 4, 0);
        }
        return {HardwareIdStatus::Failed, L""};
    }

    std::optional<std::uint32_t> NodeStatus(std::size_t index) override {
        ULONG status = 0;
        ULONG problem = 0;
        if (CM_Get_DevNode_Status(&status, &problem, m_devices.At(index)->DevInst, 0) !=
            CR_SUCCESS) {
            return std::nullopt;
        }
        return status;
    }

    void RunStopProgram() override {
        actions::RunStopProgram(m_programFolder, CameraIds().objectName);
    }

    CallResult SetStateChange(std::size_t index, StateChange change) override {
        SP_PROPCHANGE_PARAMS params = {};
        params.ClassInstallHeader.cbSize = sizeof(SP_CLASSINSTALL_HEADER);
        params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
        params.StateChange = static_cast<DWORD>(change);
        params.Scope = DICS_FLAG_GLOBAL;
        params.HwProfile = 0;
        return Result(SetupDiSetClassInstallParamsW(m_devices.List(), m_devices.At(index),
                                                    &params.ClassInstallHeader, sizeof params));
    }

    CallResult ApplyStateChange(std::size_t index) override {
        return Result(SetupDiChangeState(m_devices.List(), m_devices.At(index)));
    }

    std::optional<std::uint32_t> InstallFlags(std::optional<std::size_t> index) override {
        if (!index) {
            return std::nullopt;
        }
        SP_DEVINSTALL_PARAMS_W params = {};
        params.cbSize = sizeof params;
        if (!SetupDiGetDeviceInstallParamsW(m_devices.List(), m_devices.At(*index), &params)) {
            return std::nullopt;
        }
        return params.Flags;
    }

    void DebugOutput(const std::wstring& text) override { OutputDebugStringW(text.c_str()); }

private:
    static CallResult Result(BOOL ok) {
        return ok ? CallResult{} : CallResult{false, static_cast<std::uint32_t>(GetLastError())};
    }

    DeviceElements& m_devices;
    const std::wstring& m_programFolder;
};

} // namespace

CameraDeviceIds& CameraIds() {
    static CameraDeviceIds ids;
    return ids;
}

bool FindImagingDevice() {
    DeviceElements devices(DIGCF_PRESENT | DIGCF_ALLCLASSES | DIGCF_PROFILE);
    if (!devices.Valid()) {
        return false;
    }
    Win32ImagingDeviceList list(devices);
    FindImagingDevice(list, CameraIds());
    return true;
}

void SwitchImagingDevice(std::uint8_t& state, const std::wstring& programFolder) {
    DeviceElements devices(DIGCF_PRESENT | DIGCF_ALLCLASSES);
    if (!devices.Valid()) {
        return;
    }
    Win32DeviceSwitch port(devices, programFolder);
    SwitchImagingDevice(port, CameraIds().hardwareId, state);
}

bool RunStopProgram(const std::wstring& programFolder, const std::wstring& deviceObjectName) {
    wchar_t systemFolder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    const std::wstring_view system(systemFolder, length < MAX_PATH ? length : 0);
    for (StopProgramLaunch& launch :
         StopProgramCandidates(programFolder, system, deviceObjectName)) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION info = {};
        if (CreateProcessW(launch.applicationName.c_str(), launch.commandLine.data(), nullptr,
                           nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            win::UniqueKernelHandle process(info.hProcess);
            win::UniqueKernelHandle thread(info.hThread);
            WaitForSingleObject(process.get(), INFINITE);
            return true;
        }
        // Only a program that is not there sends the search on; one that is there but
        // does not start is the stop program that failed.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            return false;
        }
    }
    return false;
}

} // namespace actions
