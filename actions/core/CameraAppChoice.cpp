#include "actions/core/CameraAppChoice.h"

#include <cwctype>

namespace actions {

bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<std::wint_t>(a[i])) !=
            std::towlower(static_cast<std::wint_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::wstring> CameraShortcutFor(std::wstring_view family,
                                              std::wstring_view programFolder) {
    if (programFolder.empty()) {
        return std::nullopt;
    }
    const wchar_t* name = nullptr;
    if (SameNameIgnoringCase(family, L"WIN8")) {
        name = kCameraShortcutWin8;
    } else if (SameNameIgnoringCase(family, L"WIN10")) {
        name = kCameraShortcutWin10;
    } else {
        return std::nullopt;
    }
    return std::wstring(programFolder) + name;
}

std::optional<std::wstring_view> CameraProcessToEndFor(std::wstring_view family) {
    if (SameNameIgnoringCase(family, L"WIN8")) {
        return kCameraProcessName;
    }
    if (SameNameIgnoringCase(family, L"WIN10")) {
        return kWindowsCameraProcessName;
    }
    return std::nullopt;
}

std::vector<std::uint32_t> ProcessesNamed(const std::vector<ProcessEntry>& processes,
                                          std::wstring_view exeName) {
    std::vector<std::uint32_t> ids;
    for (const auto& process : processes) {
        if (SameNameIgnoringCase(process.exeName, exeName)) {
            ids.push_back(process.id);
        }
    }
    return ids;
}

} // namespace actions
