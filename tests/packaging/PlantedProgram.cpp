// planted_program: what someone able to write the install folder before NUV was installed
// could leave there under the name of one of the package's programs, with a version
// above any of the package's (9.9.9.9). Each start appends its own path to
// C:\planted-runs.txt, so the installer test sees whether anything ever ran it.
#include <windows.h>

int wmain() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    HANDLE record = CreateFileW(L"C:\\planted-runs.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(record, path, length * sizeof(wchar_t), &written, nullptr);
        WriteFile(record, L"\n", sizeof(wchar_t), &written, nullptr);
        CloseHandle(record);
    }
    return 0;
}
