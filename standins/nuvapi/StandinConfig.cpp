#include "standins/nuvapi/StandinConfig.h"

#include "common/win/RegistryDword.h"
#include "common/win/UniqueHandle.h"

#include <cstdint>
#include <vector>

namespace nuvapi {

namespace {

win::UniqueRegKey OpenConfigKey() {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS) {
        return {};
    }
    return key;
}

} // namespace

int ReadConfigNumber(const wchar_t* name, int fallback) {
    const auto value = win::ReadRegistryDword(HKEY_CURRENT_USER, kConfigKey, name);
    return value ? static_cast<int>(static_cast<std::int32_t>(*value)) : fallback;
}

std::wstring ReadConfigText(const wchar_t* name) {
    win::UniqueRegKey key = OpenConfigKey();
    if (!key) {
        return {};
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) {
        return {};
    }
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS) {
        return {};
    }
    return std::wstring(text.data());
}

} // namespace nuvapi
