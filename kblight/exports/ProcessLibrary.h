// The one library instance of the process and its key hook system, behind the exported
// functions. Each build of the exports defines both over its own parts (the shipped file
// over the system's HID interfaces, the demo's over the emulated controller, the native
// export tests over a controller and a hook system the test looks at).
#pragma once

#include "kblight/core/Library.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kblight {

Library& processLibrary();

// Where the captures that ask for the reactive lighting install the key hook.
KeyHookSystem& processKeyHooks();

} // namespace kblight
