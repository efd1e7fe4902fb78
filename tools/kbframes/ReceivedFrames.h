// What the emulated keyboard received, as keyboard pictures: the frames streamed row by
// row, and the state a hardware mode leaves (zone colours, a user picture, key lights).
#pragma once

#include "kblight/emulator/EmulatedController.h"
#include "tools/kbframes/KeyboardPicture.h"

#include <vector>

namespace kbframes {

// Every complete frame of rows 0 to 5 in the transcript.
std::vector<KeyGrid> streamedFrames(const kblight::EmulatedController& controller);

// The seven current zone colours, zone z across columns 3(z-1) to 3z-1.
KeyGrid zonePicture(const kblight::EmulatedDeviceState& device);
// A stored user picture, each LED slot at its position (LED indices run column by column
// from the bottom-left).
KeyGrid userPicture(const kblight::EmulatedDeviceState& device, std::size_t slot);
// The zone picture with every lit key shown white.
KeyGrid keyLightPicture(const kblight::EmulatedDeviceState& device);

} // namespace kbframes
