/* A client built the way Microsoft's tools build one (clang for the MSVC target, linked by
 * lld-link against the SDK's KELVKB_DLL.lib, no C runtime): it ends with 100 plus the
 * result of KELVDLL_InitialDLL as its exit code. */
#include "KELVKB_DLL.h"

__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

void start(void) {
    ExitProcess((unsigned int)(100 + KELVDLL_InitialDLL()));
}
