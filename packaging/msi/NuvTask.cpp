// NUVTask.exe: the installer's helper for NUV's logon task. It runs from the package's
// Binary table, never from the install folder, so no file found there is ever run with
// the installer's rights, and a removal works whatever is left of the installation. A
// Windows program without a console: the deferred actions run it with the installer's own
// rights, and a console window of such a process on the user's desktop would be a way out
// of the installation. Its commands (packaging/msi/core/LogonTask.h):
//   register PRODUCT NUV_EXE  keeps the task before, then registers the task for that
//                             NUV.exe, unless a task of that name already reads back the
//                             same (a repair leaves it alone)
//   remove PRODUCT            keeps the task before, then deletes it (no task is no failure)
//   restore PRODUCT           the rollback of either: the kept task registered again, or
//                             deleted when there was none; nothing when nothing was kept
//   forget PRODUCT            drops the kept task once the installation went through
//   run                       starts the task now in the installing user's session
// Exit codes: 0 done, 1 usage, 2 the scheduler did not answer in time, 3 the scheduler
// refused the call, 4 no user session to start NUV in, 5 the task before could not be
// kept or read.
#include "packaging/msi/CommandArguments.h"
#include "packaging/msi/TaskBefore.h"
#include "packaging/msi/TaskScheduler.h"
#include "packaging/msi/core/LogonTask.h"

#include <windows.h>

#include <optional>
#include <string>

namespace {

// Right after a system starts its scheduler may need a while; an installation is not
// held up longer than this for it.
constexpr DWORD kSchedulerWaitMs = 60000;

enum Exit : int {
    kDone = 0,
    kUsage = 1,
    kNoScheduler = 2,
    kRefused = 3,
    kNoSession = 4,
    kNotKept = 5
};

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

// The task as it is now kept for the product's rollback: nothing changes when it cannot be.
Exit KeepPresentTask(const nuvsetup::TaskScheduler& scheduler, const std::wstring& product,
                     std::optional<std::wstring>& present) {
    if (FAILED(scheduler.RegisteredRendering(nuvsetup::kLogonTaskName, present)) ||
        FAILED(nuvsetup::KeepTaskBefore(product, nuvsetup::TaskBefore{present}))) {
        return kNotKept;
    }
    return kDone;
}

Exit RegisterTask(const nuvsetup::TaskScheduler& scheduler, const nuvsetup::TaskRequest& request) {
    std::optional<std::wstring> present;
    if (const Exit kept = KeepPresentTask(scheduler, request.productCode, present); kept != kDone) {
        return kept;
    }
    const std::wstring xml = nuvsetup::LogonTaskXml(request.nuvExe);
    std::wstring wanted;
    if (SUCCEEDED(scheduler.Rendered(xml, wanted)) && present == wanted) {
        return kDone;
    }
    return SUCCEEDED(scheduler.Register(nuvsetup::kLogonTaskName, xml, TASK_LOGON_GROUP))
               ? kDone
               : kRefused;
}

Exit RemoveTask(const nuvsetup::TaskScheduler& scheduler, const nuvsetup::TaskRequest& request) {
    std::optional<std::wstring> present;
    if (const Exit kept = KeepPresentTask(scheduler, request.productCode, present); kept != kDone) {
        return kept;
    }
    return SUCCEEDED(scheduler.Remove(nuvsetup::kLogonTaskName)) ? kDone : kRefused;
}

Exit RestoreTask(const nuvsetup::TaskScheduler& scheduler, const nuvsetup::TaskRequest& request) {
    std::optional<nuvsetup::TaskBefore> kept;
    if (FAILED(nuvsetup::KeptTaskBefore(request.productCode, kept))) {
        return kNotKept;
    }
    if (!kept) {
        return kDone;
    }
    HRESULT hr = S_OK;
    if (kept->xml) {
        TASK_LOGON_TYPE logon = TASK_LOGON_NONE;
        hr = scheduler.LogonOf(*kept->xml, logon);
        if (SUCCEEDED(hr)) {
            hr = scheduler.Register(nuvsetup::kLogonTaskName, *kept->xml, logon);
        }
    } else {
        hr = scheduler.Remove(nuvsetup::kLogonTaskName);
    }
    if (FAILED(hr)) {
        return kRefused;
    }
    return SUCCEEDED(nuvsetup::ForgetTaskBefore(request.productCode)) ? kDone : kNotKept;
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

Exit Perform(const nuvsetup::TaskRequest& request) {
    if (request.command == nuvsetup::TaskCommand::Forget) {
        return SUCCEEDED(nuvsetup::ForgetTaskBefore(request.productCode)) ? kDone : kNotKept;
    }
    const ComApartment apartment;
    if (!apartment.initialised()) {
        return kRefused;
    }
    nuvsetup::TaskScheduler scheduler;
    if (FAILED(scheduler.Connect(kSchedulerWaitMs))) {
        return kNoScheduler;
    }
    switch (request.command) {
    case nuvsetup::TaskCommand::Register:
        return RegisterTask(scheduler, request);
    case nuvsetup::TaskCommand::Remove:
        return RemoveTask(scheduler, request);
    case nuvsetup::TaskCommand::Restore:
        return RestoreTask(scheduler, request);
    case nuvsetup::TaskCommand::Run:
        return RunTask(scheduler);
    case nuvsetup::TaskCommand::Forget:
        break;
    }
    return kUsage;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::optional<nuvsetup::TaskRequest> request =
        nuvsetup::ParseTaskRequest(nuvsetup::CommandArguments());
    return request ? Perform(*request) : kUsage;
}
