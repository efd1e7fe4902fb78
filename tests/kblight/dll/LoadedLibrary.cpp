#include "tests/kblight/dll/LoadedLibrary.h"

#include "common/win/UniqueHandle.h"

namespace kblight::test {

std::wstring besideProgram(const wchar_t* relativePath) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + relativePath;
}

namespace {
DWORD WINAPI unload(void* module) {
    return FreeLibrary(static_cast<HMODULE>(module)) ? 0 : 1;
}
} // namespace

bool unloadWithin(HMODULE module, DWORD limitMs) {
    const win::UniqueKernelHandle thread(CreateThread(nullptr, 0, unload, module, 0, nullptr));
    if (!thread) {
        return false;
    }
    const bool returned = WaitForSingleObject(thread.get(), limitMs) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeThread(thread.get(), &code);
    return returned && code == 0;
}

} // namespace kblight::test
