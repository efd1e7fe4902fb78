// The fixed picture RotateEffect turns; it is never written.
#pragma once

#include "kblight/core/KeyFrame.h"

namespace kblight {

extern const KeyFrame BuiltInPicture;

} // namespace kblight
