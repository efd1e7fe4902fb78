// Preprocessed, never compiled: WriteDefFile.cmake expands the export list here into one
// "KBLIGHT_DEF name bytes" per export, bytes being the arguments' size on the 32-bit stack
// that the __stdcall decoration carries (four per argument: each is a 32-bit value or a
// pointer).
#include "kblight/exports/ExportList.h"

// Four times the number of arguments (up to seven): they push the counts along, and the
// eighth argument is the one.
#define KBLIGHT_EIGHTH(a1, a2, a3, a4, a5, a6, a7, bytes, ...) bytes
#define KBLIGHT_ARGUMENT_BYTES(...)                                                                \
    KBLIGHT_EIGHTH(__VA_ARGS__ __VA_OPT__(, ) 28, 24, 20, 16, 12, 8, 4, 0)

#define KBLIGHT_DEF_ENTRY(result, name, parameters, arguments, failure, work)                      \
    KBLIGHT_DEF KELVDLL_##name KBLIGHT_ARGUMENT_BYTES arguments

KBLIGHT_EXPORTS(KBLIGHT_DEF_ENTRY)
