// How the system's HID opens share a device, as Windows' CreateFile has it: the access and
// sharing each use opens with, which the Windows backend hands to the system and the
// emulated controller checks against the handles already open.
#pragma once

#include "kblight/core/HidBackend.h"

namespace kblight {

// Desired access of an open: no access rights (attributes and feature reports only),
// reading, or writing.
enum class HidAccess { QueryOnly, Read, Write };
// Which other opens the handle tolerates.
enum class HidShare { None, Write, ReadWrite };

struct HidOpenMode {
    HidAccess access;
    HidShare share;
};

constexpr HidOpenMode openModeOf(HidUse use) {
    switch (use) {
    case HidUse::RowStream:
        return {HidAccess::Write, HidShare::Write};
    case HidUse::PictureWrite:
        return {HidAccess::Write, HidShare::None};
    case HidUse::PictureRead:
        return {HidAccess::Read, HidShare::None};
    case HidUse::Query:
        break;
    }
    return {HidAccess::QueryOnly, HidShare::ReadWrite};
}

} // namespace kblight
