#include "app/ExeFolder.h"

#include "app/core/ExeFolder.h"
#include "common/win/ModulePath.h"

std::wstring GetExeFolder() {
    // An unreadable path gives no folder rather than a wrong one: the callers refuse to
    // turn an empty folder into bare names.
    const auto path = win::ModulePath(nullptr);
    return path ? nuv::FolderOfPath(*path) : std::wstring();
}
