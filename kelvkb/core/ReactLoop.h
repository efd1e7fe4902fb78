// The reactive lighting on Linux: the keyboard's input events become the low-level key
// events the library's hook handles, so the keys light exactly as on Windows. Nothing of
// the typing is kept but the keys down now, which are switched off when the keyboard goes
// away or the loop ends, as their releases will not come.
#pragma once

#include "kelvkb/core/KeyEventSource.h"

#include "kblight/keyhook/core/KeyHookSystem.h"

namespace kelvkb {

// Until the source ends.
void reactToKeys(KeyEventSource& source, kblight::KeyEventSink& keys, const StopSignal& stop);

} // namespace kelvkb
