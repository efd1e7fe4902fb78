#include "packaging/msi/core/LogonTask.h"

namespace nuvsetup {

namespace {

// Users (S-1-5-32-545) read and run the task; the system and administrators own it.
constexpr wchar_t kTaskSecurity[] = L"D:(A;;FA;;;SY)(A;;FA;;;BA)(A;;GRGX;;;BU)";
// Any session value WTSGetActiveConsoleSessionId gives when no one is attached.
constexpr std::uint32_t kNoSession = 0xFFFFFFFF;

} // namespace

std::wstring XmlEscaped(std::wstring_view text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            escaped += L"&amp;";
            break;
        case L'<':
            escaped += L"&lt;";
            break;
        case L'>':
            escaped += L"&gt;";
            break;
        case L'"':
            escaped += L"&quot;";
            break;
        case L'\'':
            escaped += L"&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::wstring LogonTaskXml(std::wstring_view nuvExe) {
    std::wstring xml =
        L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
        L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\n"
        L"  <RegistrationInfo>\n"
        L"    <Author>VORN</Author>\n"
        L"    <Description>Starts NUV, the on-screen display of the notebook's hotkeys, at "
        L"logon.</Description>\n"
        L"    <URI>\\";
    xml += XmlEscaped(kLogonTaskName);
    xml += L"</URI>\n    <SecurityDescriptor>";
    xml += kTaskSecurity;
    xml += L"</SecurityDescriptor>\n"
           L"  </RegistrationInfo>\n"
           L"  <Triggers>\n"
           L"    <LogonTrigger>\n"
           L"      <Enabled>true</Enabled>\n"
           L"    </LogonTrigger>\n"
           L"  </Triggers>\n"
           L"  <Principals>\n"
           L"    <Principal id=\"Users\">\n"
           L"      <GroupId>S-1-5-32-545</GroupId>\n"
           L"      <RunLevel>HighestAvailable</RunLevel>\n"
           L"    </Principal>\n"
           L"  </Principals>\n"
           L"  <Settings>\n"
           L"    <MultipleInstancesPolicy>Parallel</MultipleInstancesPolicy>\n"
           L"    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\n"
           L"    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\n"
           L"    <ExecutionTimeLimit>PT0S</ExecutionTimeLimit>\n"
           L"    <Priority>4</Priority>\n"
           L"  </Settings>\n"
           L"  <Actions Context=\"Users\">\n"
           L"    <Exec>\n"
           L"      <Command>\"";
    xml += XmlEscaped(nuvExe);
    xml += L"\"</Command>\n"
           L"    </Exec>\n"
           L"  </Actions>\n"
           L"</Task>\n";
    return xml;
}

std::optional<std::uint32_t> SessionToStartIn(std::uint32_t ownSession,
                                              std::uint32_t consoleSession) {
    if (ownSession != 0) {
        return ownSession;
    }
    if (consoleSession != 0 && consoleSession != kNoSession) {
        return consoleSession;
    }
    return std::nullopt;
}

std::optional<TaskCommand> ParseTaskCommand(std::wstring_view argument) {
    if (argument == L"register") {
        return TaskCommand::Register;
    }
    if (argument == L"remove") {
        return TaskCommand::Remove;
    }
    if (argument == L"run") {
        return TaskCommand::Run;
    }
    return std::nullopt;
}

} // namespace nuvsetup
