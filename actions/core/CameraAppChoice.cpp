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

namespace {

// The family's camera shortcut's name; null where the family has none.
const wchar_t* CameraShortcutName(nuv::OsFamily family) {
    switch (family) {
    case nuv::OsFamily::Win8:
        return kCameraShortcutWin8;
    case nuv::OsFamily::Win10:
        return kCameraShortcutWin10;
    case nuv::OsFamily::Win7:
    case nuv::OsFamily::Unknown:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<std::wstring> CameraShortcutFor(nuv::OsFamily family,
                                              std::wstring_view programFolder) {
    const wchar_t* name = CameraShortcutName(family);
    if (programFolder.empty() || !name) {
        return std::nullopt;
    }
    return std::wstring(programFolder) + name;
}

std::optional<std::wstring_view> CameraProcessToEndFor(nuv::OsFamily family) {
    switch (family) {
    case nuv::OsFamily::Win8:
        return kCameraProcessName;
    case nuv::OsFamily::Win10:
        return kWindowsCameraProcessName;
    case nuv::OsFamily::Win7:
    case nuv::OsFamily::Unknown:
        break;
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
