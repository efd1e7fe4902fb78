// A loaded module's full path, however long it is.
#pragma once

#include "common/core/GrowingRead.h"

#include <windows.h>

#include <optional>
#include <string>

namespace win {

// Nothing when Windows gives no path or one longer than the longest it allows: a path cut
// at MAX_PATH is not one to take a folder or a name from.
inline std::optional<std::wstring> ModulePath(HMODULE module) {
    return common::ReadGrowing([module](wchar_t* buffer, std::size_t size) {
        return static_cast<std::size_t>(
            GetModuleFileNameW(module, buffer, static_cast<DWORD>(size)));
    });
}

} // namespace win
