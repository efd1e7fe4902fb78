// Installing the reactive key lighting on a library instance: once per library, the
// hook's key commands going out through the library's transport.
#pragma once

#include "kblight/core/Library.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kblight {

// Nothing happens when KeyHook is set already; a refused installation leaves it empty, so
// the next capture that asks for the hook tries again.
void installKeyHook(Library& library, KeyHookSystem& system);

} // namespace kblight
