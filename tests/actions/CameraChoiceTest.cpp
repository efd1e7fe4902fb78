#include "actions/core/CameraAppChoice.h"
#include "actions/core/CameraStatus.h"
#include "actions/core/StopProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace actions {
namespace {

using nuv::OsFamily;

struct FamilyCase {
    OsFamily family;
    std::optional<std::wstring> shortcut;
    std::optional<std::wstring> processToEnd;
};

TEST(CameraApp, ShortcutAndProcessFollowTheFamily) {
    const wchar_t* folder = L"D:\\Apps\\VORN\\NUV\\";
    const FamilyCase cases[] = {
        {OsFamily::Win7, std::nullopt, std::nullopt},
        {OsFamily::Unknown, std::nullopt, std::nullopt},
        {OsFamily::Win8, L"D:\\Apps\\VORN\\NUV\\camera8x.lnk", L"Camera.exe"},
        {OsFamily::Win10, L"D:\\Apps\\VORN\\NUV\\camera10.lnk", L"WindowsCamera.exe"},
    };
    for (const auto& c : cases) {
        auto process = CameraProcessToEndFor(c.family);
        EXPECT_EQ(CameraShortcutFor(c.family, folder), c.shortcut)
            << "family " << static_cast<int>(c.family);
        EXPECT_EQ(process ? std::optional<std::wstring>(*process) : std::nullopt, c.processToEnd);
    }
}

// An elevated program opens no shortcut at a path it did not find itself: with its own
// folder unknown there is nothing to open, not a guess at a fixed folder.
TEST(CameraApp, NoShortcutWithoutTheProgramsFolder) {
    EXPECT_EQ(CameraShortcutFor(OsFamily::Win10, L""), std::nullopt);
    EXPECT_EQ(CameraShortcutFor(OsFamily::Win8, L""), std::nullopt);
}

TEST(CameraApp, EveryProcessOfTheNameIsChosenInListOrder) {
    const std::vector<ProcessEntry> processes = {
        {4, L"System"},        {100, L"WindowsCamera.exe"}, {200, L"camera.EXE"},
        {300, L"Camera.exe"},  {400, L"Camera.exe.bak"},    {500, L"WINDOWSCAMERA.EXE"},
        {600, L"XCamera.exe"},
    };
    EXPECT_EQ(ProcessesNamed(processes, L"Camera.exe"), (std::vector<std::uint32_t>{200, 300}));
    EXPECT_EQ(ProcessesNamed(processes, L"WindowsCamera.exe"),
              (std::vector<std::uint32_t>{100, 500}));
    EXPECT_TRUE(ProcessesNamed({{1, L"explorer.exe"}}, L"Camera.exe").empty());
}

struct StatusCase {
    std::uint32_t word;
    bool switchOff;
    std::uint64_t writeValue;
};

TEST(CameraStatus, WriteValueSetsBitSevenAndBitSixByDirection) {
    const StatusCase cases[] = {
        {0x0, true, 0x0080045B},
        {0x0, false, 0x00C0045B},
        {0x41, true, 0x0081045B},
        {0x41, false, 0x00C1045B},
        {0xC0, true, 0x0080045B},
        {0xFF3F, false, 0xFFFF045B},
        // The high half of the word never reaches the write value.
        {0xABCD0001, true, 0x0081045B},
        {0xFFFFFFFF, true, 0xFFBF045B},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraWriteValue(NewCameraStatus(c.word, c.switchOff)), c.writeValue)
            << std::hex << c.word << " off=" << c.switchOff;
    }
}

TEST(StopProgram, TheProgramsFolderFirstThenTheSystemFolderByFullPath) {
    const auto candidates = StopProgramCandidates(L"C:\\Program Files\\VORN\\",
                                                  L"C:\\Windows\\system32", L"\\Device\\0000004f");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].applicationName, L"C:\\Program Files\\VORN\\VIDSTOP.EXE");
    EXPECT_EQ(candidates[0].commandLine,
              L"\"C:\\Program Files\\VORN\\VIDSTOP.EXE\" \\Device\\0000004f");
    EXPECT_EQ(candidates[1].applicationName, L"C:\\Windows\\system32\\VIDSTOP.EXE");
    EXPECT_EQ(candidates[1].commandLine,
              L"\"C:\\Windows\\system32\\VIDSTOP.EXE\" \\Device\\0000004f");
}

TEST(StopProgram, AnUnknownFolderIsNoPlaceToLook) {
    struct Case {
        const wchar_t* programFolder;
        const wchar_t* systemFolder;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"", L"C:\\Windows\\system32\\", {L"C:\\Windows\\system32\\VIDSTOP.EXE"}},
        {L"D:\\NUV\\", L"", {L"D:\\NUV\\VIDSTOP.EXE"}},
        {L"", L"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> paths;
        for (const auto& launch : StopProgramCandidates(c.programFolder, c.systemFolder, L"x")) {
            paths.push_back(launch.applicationName);
        }
        EXPECT_EQ(paths, c.expected) << "case " << (&c - cases);
    }
}

} // namespace
} // namespace actions
