#include "kblight/win/WinHidBackend.h"

#include "common/win/UniqueHandle.h"
#include "kblight/core/HidSharing.h"
#include "kblight/win/HidHeaders.h"

#include <string>
#include <vector>

namespace kblight {

namespace {

// Keeps the failing call and its error for the export's caller and says it on the
// debugger output: "KELVKB_DLL: HidD_SetFeature failed, error 31".
void noteFailure(const char* operation, DWORD code) {
    threadHidError() = HidError{operation, code};
    const std::string text =
        std::string("KELVKB_DLL: ") + operation + " failed, error " + std::to_string(code) + "\n";
    OutputDebugStringA(text.c_str());
}

// The failing call's own error; false for the caller to return.
bool failed(const char* operation) {
    noteFailure(operation, GetLastError());
    return false;
}

// hid.dll's preparsed data, given back to hid.dll.
struct PreparsedDataTraits : win::InvalidIsNull<PHIDP_PREPARSED_DATA> {
    static void Close(Type data) { HidD_FreePreparsedData(data); }
};
using UniquePreparsedData = win::UniqueHandle<PreparsedDataTraits>;

class WinInterfaceSet : public HidInterfaceSet {
public:
    WinInterfaceSet(win::UniqueDeviceInfoList list, const GUID& hidClass)
        : m_list(std::move(list)), m_hidClass(hidClass) {}

    InterfaceLookup interfaceAt(std::uint32_t index, HidPath& path) override {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof(data);
        if (!SetupDiEnumDeviceInterfaces(m_list.get(), nullptr, &m_hidClass, index, &data)) {
            if (GetLastError() == ERROR_NO_MORE_ITEMS) {
                return InterfaceLookup::NoMoreItems;
            }
            failed("SetupDiEnumDeviceInterfaces");
            return InterfaceLookup::EnumerationFailed;
        }
        // First the size, then the detail into a buffer of that size.
        DWORD size = 0;
        if (!SetupDiGetDeviceInterfaceDetailW(m_list.get(), &data, nullptr, 0, &size, nullptr) &&
            GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            failed("SetupDiGetDeviceInterfaceDetailW");
            return InterfaceLookup::PathUnreadable;
        }
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
            noteFailure("SetupDiGetDeviceInterfaceDetailW", ERROR_INVALID_DATA);
            return InterfaceLookup::PathUnreadable;
        }
        // Held in 8-byte units so the detail record is aligned.
        std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) /
                                          sizeof(std::uint64_t));
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(m_list.get(), &data, detail, size, nullptr,
                                              nullptr)) {
            failed("SetupDiGetDeviceInterfaceDetailW");
            return InterfaceLookup::PathUnreadable;
        }
        path = detail->DevicePath;
        return InterfaceLookup::Found;
    }

private:
    win::UniqueDeviceInfoList m_list;
    GUID m_hidClass;
};

class WinHidDevice : public HidDevice {
public:
    explicit WinHidDevice(win::UniqueFile file) : m_file(std::move(file)) {}

    std::optional<HidAttributes> attributes() override {
        HIDD_ATTRIBUTES attributes{};
        attributes.Size = sizeof(attributes);
        if (!HidD_GetAttributes(m_file.get(), &attributes)) {
            failed("HidD_GetAttributes");
            return std::nullopt;
        }
        return HidAttributes{attributes.VendorID, attributes.ProductID};
    }

    std::optional<HidCaps> caps() override {
        UniquePreparsedData preparsed;
        if (!HidD_GetPreparsedData(m_file.get(), preparsed.put())) {
            failed("HidD_GetPreparsedData");
            return std::nullopt;
        }
        HIDP_CAPS caps{};
        const NTSTATUS status = HidP_GetCaps(preparsed.get(), &caps);
        if (status != HIDP_STATUS_SUCCESS) {
            noteFailure("HidP_GetCaps", static_cast<DWORD>(status));
            return std::nullopt;
        }
        return HidCaps{caps.Usage, caps.UsagePage, caps.InputReportByteLength,
                       caps.OutputReportByteLength, caps.FeatureReportByteLength};
    }

    bool setFeature(const std::uint8_t* report, std::size_t length) override {
        // The call does not write to the report; its parameter is merely not const.
        return HidD_SetFeature(m_file.get(), const_cast<std::uint8_t*>(report),
                               static_cast<ULONG>(length)) ||
               failed("HidD_SetFeature");
    }

    bool getFeature(std::uint8_t* report, std::size_t length) override {
        return HidD_GetFeature(m_file.get(), report, static_cast<ULONG>(length)) ||
               failed("HidD_GetFeature");
    }

    std::optional<std::size_t> write(const std::uint8_t* report, std::size_t length,
                                     std::uint32_t limitMs) override {
        return bounded("WriteFile", limitMs, [&](OVERLAPPED& overlapped) {
            return WriteFile(m_file.get(), report, static_cast<DWORD>(length), nullptr,
                             &overlapped);
        });
    }

    std::optional<std::size_t> read(std::uint8_t* report, std::size_t length,
                                    std::uint32_t limitMs) override {
        return bounded("ReadFile", limitMs, [&](OVERLAPPED& overlapped) {
            return ReadFile(m_file.get(), report, static_cast<DWORD>(length), nullptr, &overlapped);
        });
    }

private:
    // One overlapped transfer that ends within the limit: one that is still pending then is
    // cancelled, and waited for, since the report buffer goes back to the caller; it fails
    // with ERROR_TIMEOUT.
    template <typename Start>
    std::optional<std::size_t> bounded(const char* operation, std::uint32_t limitMs, Start start) {
        const win::UniqueKernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!done) {
            failed("CreateEventW");
            return std::nullopt;
        }
        OVERLAPPED overlapped{};
        overlapped.hEvent = done.get();
        if (!start(overlapped) && GetLastError() != ERROR_IO_PENDING) {
            failed(operation);
            return std::nullopt;
        }
        if (WaitForSingleObject(done.get(), limitMs) != WAIT_OBJECT_0) {
            noteFailure(operation, ERROR_TIMEOUT);
            CancelIoEx(m_file.get(), &overlapped);
            DWORD ignored = 0;
            GetOverlappedResult(m_file.get(), &overlapped, &ignored, TRUE);
            return std::nullopt;
        }
        DWORD transferred = 0;
        if (!GetOverlappedResult(m_file.get(), &overlapped, &transferred, TRUE)) {
            failed(operation);
            return std::nullopt;
        }
        return transferred;
    }

    win::UniqueFile m_file;
};

DWORD desiredAccess(HidAccess access) {
    switch (access) {
    case HidAccess::Read:
        return GENERIC_READ;
    case HidAccess::Write:
        return GENERIC_WRITE;
    case HidAccess::QueryOnly:
        break;
    }
    return 0;
}

DWORD shareMode(HidShare share) {
    switch (share) {
    case HidShare::Write:
        return FILE_SHARE_WRITE;
    case HidShare::ReadWrite:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    case HidShare::None:
        break;
    }
    return 0;
}

} // namespace

std::unique_ptr<HidInterfaceSet> WinHidBackend::presentInterfaces() {
    GUID hidClass{};
    HidD_GetHidGuid(&hidClass);
    win::UniqueDeviceInfoList list(
        SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!list) {
        failed("SetupDiGetClassDevsW");
        return nullptr;
    }
    return std::make_unique<WinInterfaceSet>(std::move(list), hidClass);
}

std::unique_ptr<HidDevice> WinHidBackend::open(const HidPath& path, HidUse use) {
    const HidOpenMode mode = openModeOf(use);
    const DWORD flags = mode.access == HidAccess::QueryOnly ? 0 : FILE_FLAG_OVERLAPPED;
    win::UniqueFile file(CreateFileW(path.c_str(), desiredAccess(mode.access),
                                     shareMode(mode.share), nullptr, OPEN_EXISTING, flags,
                                     nullptr));
    if (!file) {
        failed("CreateFileW");
        return nullptr;
    }
    return std::make_unique<WinHidDevice>(std::move(file));
}

void WinHidBackend::publishError(const HidError& error) {
    SetLastError(error.operation != nullptr ? error.code : ERROR_SUCCESS);
}

} // namespace kblight
