#include "app/ExeFolder.h"

#include "app/core/ExeFolder.h"

#include <windows.h>

std::wstring GetExeFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut at the buffer's end is not a path to take a folder from.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return nuv::FolderOfPath(std::wstring_view(path, length));
}
