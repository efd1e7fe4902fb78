// The logon task that starts NUV: its name, its definition, the session it is started
// in right after an installation, and what the installer asks of the task helper.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvsetup {

constexpr wchar_t kLogonTaskName[] = L"VORN NUV";

// The task definition in the Task Scheduler's XML: at the logon of any member of
// Administrators, with highest privileges (NUV asks for administrator rights, which
// Windows does not grant to programs started from the Run key, and which a standard user's
// logon cannot give, so no task is started that would fail for them), without a time
// limit, on battery as on mains, at normal priority (a task's default is below normal),
// once for each user that logs on (NUV runs once per session). Members of Users may read
// and run it, so that the installing administrator's unelevated part of the installation
// can start it; only administrators and the system may change it.
std::wstring LogonTaskXml(std::wstring_view nuvExe);

// Text with the five XML special characters written as entities.
std::wstring XmlEscaped(std::wstring_view text);

// The session the task is started in after an installation: the installer's own, or,
// for an installation run by the system in session 0, the user at the console; nothing
// when no user session is known.
std::optional<std::uint32_t> SessionToStartIn(std::uint32_t ownSession,
                                              std::uint32_t consoleSession);

// What the task helper is asked to do, with its command line's arguments:
//   register PRODUCT NUV_EXE   the task for that NUV.exe, the task before kept for PRODUCT
//   remove PRODUCT             no task, the task before kept for PRODUCT
//   restore PRODUCT            the task as it was before PRODUCT's register or remove
//   forget PRODUCT             the kept task dropped (the installation went through)
//   run                        the task started now
// PRODUCT is the installation's product code; each product keeps its own task before, as
// an upgrade's script holds the old product's removal and the new one's registration.
enum class TaskCommand { Register, Remove, Restore, Forget, Run };
struct TaskRequest {
    TaskCommand command;
    std::wstring productCode;
    std::wstring nuvExe;
};
std::optional<TaskRequest> ParseTaskRequest(const std::vector<std::wstring>& arguments);

// A product code as Windows Installer writes it: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
bool IsProductCode(std::wstring_view text);

} // namespace nuvsetup
