// The process's library instance and key hooks for native tests of the exported
// functions: over an emulated controller and a hook system the test can look at. Effects
// run at once on the calling thread, until the emulated device goes away.
#pragma once

#include "kblight/emulator/EmulatedController.h"
#include "tests/kblight/support/LightingTestKit.h"

namespace kblight::test {

EmulatedController& processController();
CapturingKeyHooks& processHooks();

} // namespace kblight::test
