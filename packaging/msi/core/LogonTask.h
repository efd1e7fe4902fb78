// The logon task that starts NUV: its name, its definition and the session it is started
// in right after an installation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvsetup {

constexpr wchar_t kLogonTaskName[] = L"VORN NUV";

// The task definition in the Task Scheduler's XML: at the logon of any member of Users,
// with highest privileges (NUV asks for administrator rights, which Windows does not grant
// to programs started from the Run key), without a time limit, on battery as on mains, at
// normal priority (a task's default is below normal), once for each user that logs on
// (NUV runs once per session). Members of Users may read and run it, so that the
// installing user can start it; only administrators and the system may change it.
std::wstring LogonTaskXml(std::wstring_view nuvExe);

// Text with the five XML special characters written as entities.
std::wstring XmlEscaped(std::wstring_view text);

// The session the task is started in after an installation: the installer's own, or,
// for an installation run by the system in session 0, the user at the console; nothing
// when no user session is known.
std::optional<std::uint32_t> SessionToStartIn(std::uint32_t ownSession,
                                              std::uint32_t consoleSession);

// What the task helper was asked to do.
enum class TaskCommand { Register, Remove, Run };
std::optional<TaskCommand> ParseTaskCommand(std::wstring_view argument);

} // namespace nuvsetup
