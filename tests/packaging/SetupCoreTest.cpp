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

TEST(LogonTask, StartsTheGivenNuvAtAnAdministratorsLogonWithHighestPrivileges) {
    const std::wstring xml = LogonTaskXml(L"D:\\Programs\\VORN\\NUV\\NUV.exe");
    for (const wchar_t* part : {
             L"<LogonTrigger>\n      <Enabled>true</Enabled>\n    </LogonTrigger>",
             L"<GroupId>S-1-5-32-544</GroupId>",
             L"<Principal id=\"Administrators\">",
             L"<Actions Context=\"Administrators\">",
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
    // A standard user's logon starts nothing that would fail for want of the rights.
    EXPECT_EQ(Count(xml, L"S-1-5-32-545"), 0u);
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
    const std::wstring code = L"{8FBDF2FB-EBA0-4715-AC82-cce6bcc7701d}";
    const std::wstring nuv = L"C:\\Program Files (x86)\\VORN\\NUV\\NUV.exe";
    struct Case {
        std::vector<std::wstring> arguments;
        std::optional<TaskCommand> command;
    };
    const Case cases[] = {
        {{L"register", code, nuv}, TaskCommand::Register},
        {{L"remove", code}, TaskCommand::Remove},
        {{L"restore", code}, TaskCommand::Restore},
        {{L"forget", code}, TaskCommand::Forget},
        {{L"run"}, TaskCommand::Run},
        {{L"register", code}, std::nullopt}, // no NUV.exe
        {{L"register", code, L""}, std::nullopt},
        {{L"register", code, nuv, L"x"}, std::nullopt},
        {{L"remove"}, std::nullopt}, // no product
        {{L"remove", L"8FBDF2FB-EBA0-4715-AC82-CCE6BCC7701D"}, std::nullopt},
        {{L"remove", L"{8FBDF2FB-EBA0-4715-AC82-CCE6BCC7701G}"}, std::nullopt},
        {{L"remove", L"{8FBDF2FB-EBA0-4715-AC82-CCE6BCC7701D}\\..\\x"}, std::nullopt},
        {{L"remove", L"{8FBDF2FBEEBA0-4715-AC82-CCE6BCC7701D}"}, std::nullopt},
        {{L"run", code}, std::nullopt},
        {{}, std::nullopt},
        {{L"Register", code, nuv}, std::nullopt},
        {{L"/register", code, nuv}, std::nullopt},
        {{L"delete", code}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TaskRequest> request = ParseTaskRequest(c.arguments);
        ASSERT_EQ(request.has_value(), c.command.has_value())
            << (c.arguments.empty() ? "(none)"
                                    : std::string(c.arguments[0].begin(), c.arguments[0].end()))
            << " with " << c.arguments.size();
        if (request) {
            EXPECT_EQ(request->command, *c.command);
            EXPECT_EQ(request->productCode, c.arguments.size() > 1 ? c.arguments[1] : L"");
            EXPECT_EQ(request->nuvExe, c.arguments.size() > 2 ? c.arguments[2] : L"");
        }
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
