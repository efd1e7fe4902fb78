// The limits a request is held to, written back into the caller's record.
#pragma once

#include "kblight/include/KELVKB_DLL.h"

namespace kblight {

// Direction above 4 becomes 1, speed above 11 becomes 11, brightness above 50 becomes 50.
void limitHardwareSetting(LightingRequest& request);
void limitHardwareSetting(ZoneRequest& request);

// A streamed mode gets its mode command only with speed, brightness and direction in range.
bool streamedSettingInRange(const LightingRequest& request);

// The item area holds 127 items; a larger count would read past the record.
void limitPictureItems(LightingRequest& request);

// Zone keyboards take components up to 198: the second of an enabled zone, the third of
// every zone.
void limitZoneColour(::ZoneColour& zone);

} // namespace kblight
