// A number read from the registry. A value that is not a 4-byte REG_DWORD reads as
// absent, as a missing one does, so the caller's default applies: a value of another
// type or size is never taken apart as if it were a number.
#pragma once

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <optional>

namespace win {

inline std::optional<DWORD> ReadRegistryDword(HKEY root, const wchar_t* subkey,
                                              const wchar_t* name) {
    // The key is only read, so it is opened for that alone: it opens without elevation too.
    UniqueRegKey key;
    if (RegOpenKeyExW(root, subkey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value) {
        return std::nullopt;
    }
    return value;
}

} // namespace win
