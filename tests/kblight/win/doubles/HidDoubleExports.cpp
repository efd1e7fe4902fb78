// The hid.dll and setupapi.dll functions the lighting library imports, over the double's
// machine. Each failure sets the error the system would report for it.
#include "kblight/win/HidHeaders.h"
#include "tests/kblight/win/doubles/DoubleMachine.h"

#include <setupapi.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <string>

#define DOUBLE_EXPORT extern "C"

namespace {

using hiddouble::DoubleMachine;

constexpr GUID kHidClass = {
    0x4d1e55b2, 0xf16f, 0x11cf, {0x88, 0xcb, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

std::atomic<int> g_outstanding{0};

// The module that called the function that called this.
HMODULE callerModule(void* returnAddress) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(returnAddress), &module);
    return module;
}

struct InterfaceList {
    std::unique_ptr<kblight::HidInterfaceSet> set;
    std::map<ULONG_PTR, std::pair<kblight::InterfaceLookup, std::wstring>> looked;
};

kblight::HidDevice* deviceOf(HANDLE handle) {
    kblight::HidDevice* device = DoubleMachine::instance().device(handle);
    if (device == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return device;
}

BOOLEAN failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

} // namespace

DOUBLE_EXPORT kblight::EmulatedController* HidDouble_Controller() {
    DoubleMachine& machine = DoubleMachine::instance();
    machine.startWorkers();
    return &machine.controller();
}

DOUBLE_EXPORT HANDLE HidDouble_CreateFile(const wchar_t* path, DWORD access, DWORD share,
                                          DWORD flags) {
    return DoubleMachine::instance().createFile(path, access, share, nullptr, OPEN_EXISTING, flags,
                                                nullptr);
}

DOUBLE_EXPORT BOOL HidDouble_CloseHandle(HANDLE handle) {
    return DoubleMachine::instance().closeHandle(handle);
}

DOUBLE_EXPORT int HidDouble_Outstanding() {
    return g_outstanding.load();
}

// Every discovery starts here: the caller is the HID client whose opens the device sees.
DOUBLE_EXPORT void WINAPI Double_HidD_GetHidGuid(LPGUID guid) {
    DoubleMachine& machine = DoubleMachine::instance();
    machine.observe(callerModule(__builtin_return_address(0)));
    machine.discoveryStarts();
    *guid = kHidClass;
}

DOUBLE_EXPORT BOOLEAN WINAPI Double_HidD_GetAttributes(HANDLE handle, PHIDD_ATTRIBUTES attributes) {
    kblight::HidDevice* device = deviceOf(handle);
    if (device == nullptr) {
        return FALSE;
    }
    const auto read = device->attributes();
    if (!read) {
        return failed(ERROR_GEN_FAILURE);
    }
    attributes->Size = sizeof(HIDD_ATTRIBUTES);
    attributes->VendorID = read->vendorId;
    attributes->ProductID = read->productId;
    attributes->VersionNumber = 0x0100;
    return TRUE;
}

DOUBLE_EXPORT BOOLEAN WINAPI Double_HidD_GetPreparsedData(HANDLE handle,
                                                          PHIDP_PREPARSED_DATA* preparsed) {
    kblight::HidDevice* device = deviceOf(handle);
    if (device == nullptr) {
        return FALSE;
    }
    const auto caps = device->caps();
    if (!caps) {
        return failed(ERROR_GEN_FAILURE);
    }
    *preparsed = reinterpret_cast<PHIDP_PREPARSED_DATA>(new kblight::HidCaps(*caps));
    ++g_outstanding;
    return TRUE;
}

DOUBLE_EXPORT BOOLEAN WINAPI Double_HidD_FreePreparsedData(PHIDP_PREPARSED_DATA preparsed) {
    if (preparsed == nullptr) {
        return FALSE;
    }
    delete reinterpret_cast<kblight::HidCaps*>(preparsed);
    --g_outstanding;
    return TRUE;
}

DOUBLE_EXPORT NTSTATUS WINAPI Double_HidP_GetCaps(PHIDP_PREPARSED_DATA preparsed, PHIDP_CAPS caps) {
    if (preparsed == nullptr) {
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    }
    const auto& read = *reinterpret_cast<const kblight::HidCaps*>(preparsed);
    *caps = HIDP_CAPS{};
    caps->Usage = read.usage;
    caps->UsagePage = read.usagePage;
    caps->InputReportByteLength = read.inputReportLength;
    caps->OutputReportByteLength = read.outputReportLength;
    caps->FeatureReportByteLength = read.featureReportLength;
    return HIDP_STATUS_SUCCESS;
}

DOUBLE_EXPORT BOOLEAN WINAPI Double_HidD_SetFeature(HANDLE handle, PVOID report, ULONG length) {
    kblight::HidDevice* device = deviceOf(handle);
    if (device == nullptr) {
        return FALSE;
    }
    const bool taken = device->setFeature(static_cast<const std::uint8_t*>(report), length);
    DoubleMachine::instance().noteEvents();
    return taken ? TRUE : failed(ERROR_GEN_FAILURE);
}

DOUBLE_EXPORT BOOLEAN WINAPI Double_HidD_GetFeature(HANDLE handle, PVOID report, ULONG length) {
    kblight::HidDevice* device = deviceOf(handle);
    if (device == nullptr) {
        return FALSE;
    }
    const bool given = device->getFeature(static_cast<std::uint8_t*>(report), length);
    DoubleMachine::instance().noteEvents();
    return given ? TRUE : failed(ERROR_GEN_FAILURE);
}

DOUBLE_EXPORT HDEVINFO WINAPI Double_SetupDiGetClassDevsW(const GUID* classGuid, PCWSTR, HWND,
                                                          DWORD flags) {
    DoubleMachine::instance().observe(callerModule(__builtin_return_address(0)));
    if (classGuid == nullptr || !IsEqualGUID(*classGuid, kHidClass) ||
        (flags & DIGCF_DEVICEINTERFACE) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto* list = new InterfaceList{DoubleMachine::instance().controller().presentInterfaces(), {}};
    ++g_outstanding;
    return reinterpret_cast<HDEVINFO>(list);
}

DOUBLE_EXPORT BOOL WINAPI Double_SetupDiEnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA,
                                                             const GUID*, DWORD index,
                                                             PSP_DEVICE_INTERFACE_DATA data) {
    if (set == INVALID_HANDLE_VALUE || set == nullptr) {
        return failed(ERROR_INVALID_HANDLE);
    }
    if (data == nullptr || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        return failed(ERROR_INVALID_USER_BUFFER);
    }
    auto& list = *reinterpret_cast<InterfaceList*>(set);
    std::wstring path;
    const kblight::InterfaceLookup lookup = list.set->interfaceAt(index, path);
    switch (lookup) {
    case kblight::InterfaceLookup::NoMoreItems:
        return failed(ERROR_NO_MORE_ITEMS);
    case kblight::InterfaceLookup::EnumerationFailed:
        return failed(ERROR_INVALID_DATA);
    case kblight::InterfaceLookup::Found:
    case kblight::InterfaceLookup::PathUnreadable:
        break;
    }
    list.looked[index] = {lookup, path};
    data->InterfaceClassGuid = kHidClass;
    data->Flags = SPINT_ACTIVE;
    data->Reserved = index;
    return TRUE;
}

DOUBLE_EXPORT BOOL WINAPI Double_SetupDiGetDeviceInterfaceDetailW(
    HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
    DWORD size, PDWORD required, PSP_DEVINFO_DATA) {
    if (set == INVALID_HANDLE_VALUE || set == nullptr) {
        return failed(ERROR_INVALID_HANDLE);
    }
    auto& list = *reinterpret_cast<InterfaceList*>(set);
    const auto found = data == nullptr ? list.looked.end() : list.looked.find(data->Reserved);
    if (found == list.looked.end()) {
        return failed(ERROR_INVALID_PARAMETER);
    }
    if (found->second.first == kblight::InterfaceLookup::PathUnreadable) {
        return failed(ERROR_NOT_FOUND);
    }
    const std::wstring& path = found->second.second;
    const DWORD needed =
        static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                           (path.size() + 1) * sizeof(wchar_t));
    if (required != nullptr) {
        *required = needed;
    }
    if (detail == nullptr) {
        return failed(size == 0 ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_USER_BUFFER);
    }
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return failed(ERROR_INVALID_USER_BUFFER);
    }
    if (size < needed) {
        return failed(ERROR_INSUFFICIENT_BUFFER);
    }
    std::copy(path.c_str(), path.c_str() + path.size() + 1, detail->DevicePath);
    return TRUE;
}

DOUBLE_EXPORT BOOL WINAPI Double_SetupDiDestroyDeviceInfoList(HDEVINFO set) {
    if (set == INVALID_HANDLE_VALUE || set == nullptr) {
        return failed(ERROR_INVALID_HANDLE);
    }
    delete reinterpret_cast<InterfaceList*>(set);
    --g_outstanding;
    return TRUE;
}
