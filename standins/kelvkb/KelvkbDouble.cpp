// Test double of the keyboard lighting library for NUV's binding of it: it answers the
// firmware query as the library does when its controller answers, and records every
// load and call in the file named by KELVKB_DOUBLE_RECORD (one line each).
//
// KELVKB_DOUBLE_SCALE: the third firmware byte it answers (default 1).
// KELVKB_DOUBLE_SILENT=1: the firmware query fails (-1) and writes no byte, as when no
// controller was found.
#include "kblight/include/KELVKB_DLL.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char* line) {
    const char* path = std::getenv("KELVKB_DOUBLE_RECORD");
    if (!path) {
        return;
    }
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

} // namespace

extern "C" __declspec(dllexport) int KELVKB_CALL KELVDLL_GetBacklight() {
    Record("GetBacklight");
    const char* level = std::getenv("KELVKB_DOUBLE_LEVEL");
    return level ? std::atoi(level) : 0;
}

extern "C" __declspec(dllexport) int KELVKB_CALL
    KELVDLL_GET_Firmware_Version(uint8_t* first, uint8_t* second, uint8_t* third) {
    char line[96];
    std::snprintf(line, sizeof line, "GET_Firmware_Version %u %u %u", first ? *first : 999u,
                  second ? *second : 999u, third ? *third : 999u);
    Record(line);
    const char* silent = std::getenv("KELVKB_DOUBLE_SILENT");
    if ((silent && std::atoi(silent) == 1) || !first || !second || !third) {
        return -1;
    }
    const char* scale = std::getenv("KELVKB_DOUBLE_SCALE");
    *first = 0x12;
    *second = 0x34;
    *third = static_cast<unsigned char>(scale ? std::atoi(scale) : 1);
    return 0xF0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        Record("load");
    }
    return TRUE;
}
