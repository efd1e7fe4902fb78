#include "app/ExeFolder.h"

#include "app/core/ExeFolder.h"

#include <windows.h>

std::wstring GetExeFolder() {
    // A path longer than MAX_PATH is read whole: a cut path is not one to take a folder
    // from, and an empty folder would turn every file NUV loads into a bare name.
    const auto path = nuv::ReadGrowing([](wchar_t* buffer, std::size_t size) {
        return static_cast<std::size_t>(
            GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(size)));
    });
    return path ? nuv::FolderOfPath(*path) : std::wstring();
}
