// The logon task as it was before an installation's register or remove changed it, kept
// for that installation's rollback until the installation has gone through. It is kept
// under the machine's software key (only administrators and the system may write there)
// in a key of the installer's own, one value per product code: the task's XML, or
// empty when there was no task.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace nuvsetup {

struct TaskBefore {
    std::optional<std::wstring> xml; // nothing: there was no task
};

// Keeps the task before for that product, replacing what was kept.
HRESULT KeepTaskBefore(const std::wstring& productCode, const TaskBefore& before);
// What was kept for that product; nothing when nothing was.
HRESULT KeptTaskBefore(const std::wstring& productCode, std::optional<TaskBefore>& kept);
// Drops what was kept for that product, and the installer's key (and the maker's above
// it) once empty.
HRESULT ForgetTaskBefore(const std::wstring& productCode);

} // namespace nuvsetup
