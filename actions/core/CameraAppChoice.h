// Which shortcut starts the camera application and which processes end it, by Windows
// family ("WIN7", "WIN8", "WIN10" or empty; compared ignoring case).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace actions {

constexpr wchar_t kCameraShortcutWin8[] = L"C:\\Program Files (x86)\\VORN\\NUV\\camera8x.lnk";
constexpr wchar_t kCameraShortcutWin10[] = L"C:\\Program Files (x86)\\VORN\\NUV\\camera10.lnk";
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

// The shortcut LaunchCameraApp opens; nothing on "WIN7" or an unknown family.
std::optional<std::wstring_view> CameraShortcutFor(std::wstring_view family);

// The process EndCameraProcess ends; nothing on "WIN7" or an unknown family.
std::optional<std::wstring_view> CameraProcessToEndFor(std::wstring_view family);

// Ids of every listed process with that executable name, in list order.
std::vector<std::uint32_t> ProcessesNamed(const std::vector<ProcessEntry>& processes,
                                          std::wstring_view exeName);

} // namespace actions
