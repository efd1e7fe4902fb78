#include "app/OsFamily.h"

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <optional>

namespace {

constexpr wchar_t kCurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr DWORD kProductNameBytes = 510;

// The value is only read, so read access is all the key is opened with: it opens
// without elevation too.
std::optional<std::wstring> ReadProductName() {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCurrentVersionKey, 0, KEY_READ, key.put()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t name[kProductNameBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kProductNameBytes;
    if (RegQueryValueExW(key.get(), L"ProductName", nullptr, nullptr, reinterpret_cast<BYTE*>(name),
                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(name);
}

} // namespace

nuv::OsFamily DetectOsFamily() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    unsigned major = 0;
    unsigned minor = 0;
    if (GetVersionExW(&version)) {
        major = version.dwMajorVersion;
        minor = version.dwMinorVersion;
    }
    return nuv::OsFamilyFor(major, minor, ReadProductName());
}
