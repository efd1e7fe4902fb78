// The one library instance of the process, behind the exported functions. Each build of
// the library file defines it over its own backend (the shipped one over the system's HID
// interfaces, the demo's over the emulated controller).
#pragma once

#include "kblight/core/Library.h"

namespace kblight {

Library& processLibrary();

} // namespace kblight
