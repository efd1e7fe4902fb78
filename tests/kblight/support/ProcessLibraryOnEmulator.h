// The process's library instance for native tests of the exported functions: over an
// emulated controller the test can look at.
#pragma once

#include "kblight/emulator/EmulatedController.h"

namespace kblight::test {

EmulatedController& processController();

} // namespace kblight::test
