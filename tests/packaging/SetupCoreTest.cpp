// The installer helpers' decisions: the logon task's definition, the session NUV is
// started in, the helper's commands and which processes are the installed NUV.
#include "packaging/msi/core/LogonTask.h"
#include "packaging/msi/core/ProcessImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvsetup {
namespace {

std::size_t Count(const std::wstring& text, const std::wstring& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(LogonTask, StartsTheGivenNuvAtAnyUsersLogonWithHighestPrivileges) {
    const std::wstring xml = LogonTaskXml(L"D:\\Programs\\VORN\\NUV\\NUV.exe");
    for (const wchar_t* part : {
             L"<LogonTrigger>\n      <Enabled>true</Enabled>\n    </LogonTrigger>",
             L"<GroupId>S-1-5-32-545</GroupId>",
             L"<RunLevel>HighestAvailable</RunLevel>",
             L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>",
             L"<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
             L"<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
             L"<Priority>4</Priority>",
             L"<MultipleInstancesPolicy>Parallel</MultipleInstancesPolicy>",
             L"<URI>\\VORN NUV</URI>",
             L"<Command>\"D:\\Programs\\VORN\\NUV\\NUV.exe\"</Command>",
         }) {
        EXPECT_EQ(Count(xml, part), 1u) << "once: " << std::wstring(part).c_str();
    }
    // The path it was given is the only one it names: no fixed drive or folder.
    EXPECT_EQ(Count(xml, L":\\"), 1u);
    EXPECT_EQ(Count(xml, L"<Exec>"), 1u);
}

TEST(LogonTask, UsersMayReadAndRunItOnlyAdministratorsAndTheSystemChangeIt) {
    const std::wstring xml = LogonTaskXml(L"C:\\NUV.exe");
    EXPECT_EQ(Count(xml, L"<SecurityDescriptor>D:(A;;FA;;;SY)(A;;FA;;;BA)(A;;GRGX;;;BU)"
                         L"</SecurityDescriptor>"),
              1u);
}

TEST(LogonTask, ThePathIsWrittenAsXmlText) {
    const std::wstring xml = LogonTaskXml(L"E:\\R&D <x> \"q\" 'a'\\NUV.exe");
    EXPECT_EQ(Count(xml, L"<Command>\"E:\\R&amp;D &lt;x&gt; &quot;q&quot; &apos;a&apos;\\NUV.exe\""
                         L"</Command>"),
              1u);
    EXPECT_EQ(XmlEscaped(L"plain"), L"plain");
}

TEST(LogonTask, StartedInTheInstallersSessionOrTheConsoleUsersWhenTheSystemInstalls) {
    struct Case {
        std::uint32_t own, console;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {2, 1, 2u},                    // a user's installation: that user's session
        {1, 1, 1u},                    //
        {0, 3, 3u},                    // the system's (session 0): the user at the console
        {0, 0, std::nullopt},          // no user session
        {0, 0xFFFFFFFF, std::nullopt}, // no one at the console
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionToStartIn(c.own, c.console), c.expected) << c.own << "/" << c.console;
    }
}

TEST(LogonTask, TheHelpersCommands) {
    EXPECT_EQ(ParseTaskCommand(L"register"), TaskCommand::Register);
    EXPECT_EQ(ParseTaskCommand(L"remove"), TaskCommand::Remove);
    EXPECT_EQ(ParseTaskCommand(L"run"), TaskCommand::Run);
    for (const wchar_t* other : {L"", L"Register", L"/register", L"delete", L"run "}) {
        EXPECT_EQ(ParseTaskCommand(other), std::nullopt) << other;
    }
}

TEST(ProcessImage, OnlyProcessesOfTheInstalledFileAreNuv) {
    const std::wstring installed = L"C:\\Program Files (x86)\\VORN\\NUV\\NUV.exe";
    const std::vector<ProcessImage> processes = {
        {10, L"C:\\Program Files (x86)\\VORN\\NUV\\NUV.exe"},
        {20, L"C:\\Users\\eve\\NUV.exe"},                     // the same name elsewhere
        {30, L"c:\\program files (x86)\\vorn\\nuv\\nuv.EXE"}, // the same file
        {40, L""},                                            // could not be asked
        {50, L"C:\\Program Files\\VORN\\NUV\\NUV.exe"},       // the other Program Files
        {60, L"C:\\Program Files (x86)\\VORN\\NUV\\NUV.exe.bak"},
    };
    EXPECT_EQ(ProcessesWithImage(processes, installed), (std::vector<std::uint32_t>{10, 30}));
    EXPECT_TRUE(ProcessesWithImage(processes, L"").empty()) << "no path, no NUV";
}

} // namespace
} // namespace nuvsetup
