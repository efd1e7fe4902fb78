#include "packaging/msi/TaskBefore.h"

#include "common/win/UniqueHandle.h"

#include <sddl.h>

#include <memory>
#include <vector>

namespace nuvsetup {

namespace {

constexpr wchar_t kMakerKey[] = L"SOFTWARE\\VORN";
constexpr wchar_t kKey[] = L"SOFTWARE\\VORN\\NUV Setup";
// The system and administrators only; the key's subkeys inherit it.
constexpr wchar_t kKeySecurity[] = L"D:P(A;CI;KA;;;SY)(A;CI;KA;;;BA)";

struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};

// Deletes the key when it holds neither a value nor a subkey.
void DeleteIfEmpty(const wchar_t* path) {
    win::UniqueRegKey key;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS &&
        RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        subkeys == 0 && values == 0) {
        key.reset();
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, path);
    }
}

} // namespace

HRESULT KeepTaskBefore(const std::wstring& productCode, const TaskBefore& before) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kKeySecurity, SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    const std::unique_ptr<void, LocalFreeDeleter> descriptorOwner(descriptor);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
    win::UniqueRegKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE,
                                     &attributes, key.put(), nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring& text = before.xml ? *before.xml : std::wstring();
        status = RegSetValueExW(key.get(), productCode.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    return HRESULT_FROM_WIN32(status);
}

HRESULT KeptTaskBefore(const std::wstring& productCode, std::optional<TaskBefore>& kept) {
    kept.reset();
    win::UniqueRegKey key;
    LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, key.put());
    if (status == ERROR_FILE_NOT_FOUND) {
        return S_OK;
    }
    DWORD type = 0;
    DWORD bytes = 0;
    if (status == ERROR_SUCCESS) {
        status = RegQueryValueExW(key.get(), productCode.c_str(), nullptr, &type, nullptr, &bytes);
    }
    if (status == ERROR_FILE_NOT_FOUND) {
        return S_OK;
    }
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1);
    if (status == ERROR_SUCCESS) {
        status = RegQueryValueExW(key.get(), productCode.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(text.data()), &bytes);
    }
    if (status == ERROR_SUCCESS && type != REG_SZ) {
        status = ERROR_INVALID_DATA;
    }
    if (status != ERROR_SUCCESS) {
        return HRESULT_FROM_WIN32(status);
    }
    const std::wstring xml(text.data());
    kept = TaskBefore{xml.empty() ? std::nullopt : std::optional<std::wstring>(xml)};
    return S_OK;
}

HRESULT ForgetTaskBefore(const std::wstring& productCode) {
    win::UniqueRegKey key;
    LSTATUS status =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, key.put());
    if (status == ERROR_FILE_NOT_FOUND) {
        return S_OK;
    }
    if (status == ERROR_SUCCESS) {
        status = RegDeleteValueW(key.get(), productCode.c_str());
    }
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        return HRESULT_FROM_WIN32(status);
    }
    key.reset();
    DeleteIfEmpty(kKey);
    DeleteIfEmpty(kMakerKey);
    return S_OK;
}

} // namespace nuvsetup
