#include "tests/kblight/dll/LoadedLibrary.h"

namespace kblight::test {

std::wstring besideProgram(const wchar_t* relativePath) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + relativePath;
}

std::vector<std::string> exportedNames(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    if (entry.VirtualAddress == 0) {
        return names;
    }
    const auto* directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        names.emplace_back(reinterpret_cast<const char*>(base + nameOffsets[i]));
    }
    return names;
}

namespace {
DWORD WINAPI unload(void* module) {
    return FreeLibrary(static_cast<HMODULE>(module)) ? 0 : 1;
}
} // namespace

bool unloadWithin(HMODULE module, DWORD limitMs) {
    HANDLE thread = CreateThread(nullptr, 0, unload, module, 0, nullptr);
    if (thread == nullptr) {
        return false;
    }
    const bool returned = WaitForSingleObject(thread, limitMs) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return returned && code == 0;
}

} // namespace kblight::test
