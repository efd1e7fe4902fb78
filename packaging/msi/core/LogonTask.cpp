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
           L"    <Principal id=\"Administrators\">\n"
           L"      <GroupId>S-1-5-32-544</GroupId>\n"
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
           L"  <Actions Context=\"Administrators\">\n"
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

bool IsProductCode(std::wstring_view text) {
    constexpr std::wstring_view kShape = L"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool hex =
            (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
        if (kShape[i] == L'X' ? !hex : c != kShape[i]) {
            return false;
        }
    }
    return true;
}

std::optional<TaskRequest> ParseTaskRequest(const std::vector<std::wstring>& arguments) {
    struct Form {
        std::wstring_view name;
        TaskCommand command;
        std::size_t count;
    };
    constexpr Form kForms[] = {
        {L"register", TaskCommand::Register, 3}, {L"remove", TaskCommand::Remove, 2},
        {L"restore", TaskCommand::Restore, 2},   {L"forget", TaskCommand::Forget, 2},
        {L"run", TaskCommand::Run, 1},
    };
    for (const Form& form : kForms) {
        if (arguments.size() != form.count || arguments[0] != form.name) {
            continue;
        }
        TaskRequest request{form.command, {}, {}};
        if (form.count > 1) {
            request.productCode = arguments[1];
            if (!IsProductCode(request.productCode)) {
                return std::nullopt;
            }
        }
        if (form.count > 2) {
            request.nuvExe = arguments[2];
            if (request.nuvExe.empty()) {
                return std::nullopt;
            }
        }
        return request;
    }
    return std::nullopt;
}

} // namespace nuvsetup
