// Which shortcut starts the camera application and which processes end it, by Windows
// family. The shortcuts are
// installed beside NUV.exe and opened only from there: NUV runs elevated, and a fixed
// folder elsewhere may not exist and be created by any user.
#pragma once

#include "common/core/OsFamily.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace actions {

constexpr wchar_t kCameraShortcutWin8[] = L"camera8x.lnk";
constexpr wchar_t kCameraShortcutWin10[] = L"camera10.lnk";
constexpr wchar_t kCameraWindowTitle[] = L"Camera";
// CloseCameraApp ends this process on every family.
constexpr wchar_t kCameraProcessName[] = L"Camera.exe";
constexpr wchar_t kWindowsCameraProcessName[] = L"WindowsCamera.exe";

struct ProcessEntry {
    std::uint32_t id = 0;
    std::wstring exeName;
};

// Equal ignoring letter case, as the system compares file names.
bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b);

// The shortcut LaunchCameraApp opens, in the program's folder (a full path ending in a
// backslash); nothing on Windows 7, an unknown family or an unknown folder.
std::optional<std::wstring> CameraShortcutFor(nuv::OsFamily family,
                                              std::wstring_view programFolder);

// The process EndCameraProcess ends; nothing on Windows 7 or an unknown family.
std::optional<std::wstring_view> CameraProcessToEndFor(nuv::OsFamily family);

// Ids of every listed process with that executable name, in list order.
std::vector<std::uint32_t> ProcessesNamed(const std::vector<ProcessEntry>& processes,
                                          std::wstring_view exeName);

} // namespace actions
