#include "kblight/core/HidError.h"

namespace kblight {

HidError& threadHidError() {
    thread_local HidError error;
    return error;
}

} // namespace kblight
