#include "app/ProgramLibrary.h"

#include "app/ExeFolder.h"

namespace {

// Windows 7 has the restricted search only with its update KB2533623: looked up in the
// already loaded kernel32, so the program starts without it too.
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

bool g_searchRestricted = false;

} // namespace

void RestrictLibrarySearch() {
    const auto setDefaultDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    g_searchRestricted =
        setDefaultDirectories && setDefaultDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!g_searchRestricted) {
        // Without it, at least the current folder leaves the search order.
        SetDllDirectoryW(L"");
    }
}

std::optional<std::wstring> ProgramFile(const wchar_t* fileName) {
    const std::wstring folder = GetExeFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder + fileName;
}

win::UniqueModule LoadProgramLibrary(const std::wstring& path) {
    const DWORD flags = g_searchRestricted
                            ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                            : LOAD_WITH_ALTERED_SEARCH_PATH;
    return win::UniqueModule(LoadLibraryExW(path.c_str(), nullptr, flags));
}
