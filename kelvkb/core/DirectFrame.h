// Direct mode's image: each LED's colour in every cell of its key, cells without a key
// dark; and the same colours as the user picture of the keyboard's LED indices, for a
// library whose exports stream no frames of a client's own.
#pragma once

#include "kelvkb/core/SdkWire.h"

#include "kblight/core/KeyFrame.h"
#include "kblight/include/KELVKB_DLL.h"

#include <vector>

namespace kelvkb::sdk {

// colours: one for each LED of keyboardLayout().
kblight::KeyFrame composeFrame(const std::vector<RgbColour>& colours);
std::vector<PictureItem> composePicture(const std::vector<RgbColour>& colours);

} // namespace kelvkb::sdk
