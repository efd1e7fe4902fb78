// The names in the export directory of a module loaded in this process, and where an
// export that forwards to another library leads.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win {

// The module's export directory and its extent; null when it has none.
inline const IMAGE_EXPORT_DIRECTORY* ExportDirectory(HMODULE module,
                                                     IMAGE_DATA_DIRECTORY* extent = nullptr) {
    if (!module) {
        return nullptr;
    }
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) {
        return nullptr;
    }
    if (extent) {
        *extent = entry;
    }
    return reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
}

inline std::vector<std::string> ExportedNames(HMODULE module) {
    std::vector<std::string> names;
    const IMAGE_EXPORT_DIRECTORY* directory = ExportDirectory(module);
    if (!directory) {
        return names;
    }
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        names.emplace_back(reinterpret_cast<const char*>(base + nameOffsets[i]));
    }
    return names;
}

// The target ("OTHER.Function") of the export of that name when it forwards to another
// library; nothing when it is no forwarder or no export.
inline std::optional<std::string> ExportForwarder(HMODULE module, const std::string& name) {
    IMAGE_DATA_DIRECTORY extent{};
    const IMAGE_EXPORT_DIRECTORY* directory = ExportDirectory(module, &extent);
    if (!directory) {
        return std::nullopt;
    }
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + directory->AddressOfNameOrdinals);
    const auto* functions = reinterpret_cast<const DWORD*>(base + directory->AddressOfFunctions);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        if (name != reinterpret_cast<const char*>(base + names[i])) {
            continue;
        }
        // A forwarder's address lies inside the export directory, where its text is.
        const DWORD address = functions[ordinals[i]];
        if (address >= extent.VirtualAddress && address - extent.VirtualAddress < extent.Size) {
            return std::string(reinterpret_cast<const char*>(base + address));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace win
