// NUVTask.exe register|remove|run: the installer's helper for NUV's logon task, installed
// beside NUV.exe. A Windows program without a console: the deferred actions run it with
// the installer's own rights, and a console window of such a process on the user's
// desktop would be a way out of the installation.
//   register  registers the task for the NUV.exe beside this program, unless a task of
//             that name already reads back the same (a repair leaves it alone)
//   remove    deletes the task (no task is no failure)
//   run       starts the task now in the installing user's session
// Exit codes: 0 done, 1 usage, 2 the scheduler did not answer in time, 3 the scheduler
// refused the call, 4 no user session to start NUV in.
#include "app/ExeFolder.h"
#include "packaging/msi/SoleArgument.h"
#include "packaging/msi/TaskScheduler.h"
#include "packaging/msi/core/LogonTask.h"

#include <windows.h>

#include <optional>
#include <string>

namespace {

// Right after a system starts its scheduler may need a while; an installation is not
// held up longer than this for it.
constexpr DWORD kSchedulerWaitMs = 60000;

enum Exit : int { kDone = 0, kUsage = 1, kNoScheduler = 2, kRefused = 3, kNoSession = 4 };

// COM for the life of the program, with the default security a client of the scheduler
// needs (the scheduler impersonates its caller).
class ComApartment {
public:
    ComApartment() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        if (m_initialised) {
            CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                 RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, 0, nullptr);
        }
    }
    ~ComApartment() {
        if (m_initialised) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool initialised() const { return m_initialised; }

private:
    bool m_initialised;
};

Exit RegisterTask(const nuvsetup::TaskScheduler& scheduler) {
    const std::wstring folder = GetExeFolder();
    if (folder.empty()) {
        return kRefused;
    }
    const std::wstring xml = nuvsetup::LogonTaskXml(folder + L"NUV.exe");
    std::wstring wanted;
    std::optional<std::wstring> registered;
    if (SUCCEEDED(scheduler.Rendered(xml, wanted)) &&
        SUCCEEDED(scheduler.RegisteredRendering(nuvsetup::kLogonTaskName, registered)) &&
        registered == wanted) {
        return kDone;
    }
    return SUCCEEDED(scheduler.Register(nuvsetup::kLogonTaskName, xml)) ? kDone : kRefused;
}

Exit RunTask(const nuvsetup::TaskScheduler& scheduler) {
    DWORD own = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &own);
    const std::optional<std::uint32_t> session =
        nuvsetup::SessionToStartIn(own, WTSGetActiveConsoleSessionId());
    if (!session) {
        return kNoSession;
    }
    return SUCCEEDED(scheduler.Run(nuvsetup::kLogonTaskName, *session)) ? kDone : kRefused;
}

Exit Perform(nuvsetup::TaskCommand command) {
    const ComApartment apartment;
    if (!apartment.initialised()) {
        return kRefused;
    }
    nuvsetup::TaskScheduler scheduler;
    if (FAILED(scheduler.Connect(kSchedulerWaitMs))) {
        return kNoScheduler;
    }
    switch (command) {
    case nuvsetup::TaskCommand::Register:
        return RegisterTask(scheduler);
    case nuvsetup::TaskCommand::Remove:
        return SUCCEEDED(scheduler.Remove(nuvsetup::kLogonTaskName)) ? kDone : kRefused;
    case nuvsetup::TaskCommand::Run:
        return RunTask(scheduler);
    }
    return kUsage;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::optional<std::wstring> argument = nuvsetup::SoleArgument();
    if (!argument) {
        return kUsage;
    }
    const std::optional<nuvsetup::TaskCommand> command = nuvsetup::ParseTaskCommand(*argument);
    return command ? Perform(*command) : kUsage;
}
