// Whole lighting requests and the lighting switches on a library instance: a request
// record becomes zone colours, a mode command, a user picture or a software effect.
#pragma once

#include "kblight/core/Library.h"
#include "kblight/keyhook/core/KeyHookSystem.h"

#include "kblight/include/KELVKB_DLL.h"

#include <cstdint>

namespace kblight {

// A capture without its request record.
constexpr int kRequestMissing = KELVKB_REQUEST_MISSING;
// A switch asked to switch on without a request record.
constexpr int kSwitchRequestMissing = KELVKB_SWITCH_REQUEST_MISSING;

// 240, -1 (no controller) or 9 (no request).
int CaptureCMDBuffer(Library& library, KeyHookSystem& hooks, LightingRequest* request);
int Capture4ZONEBuffer(Library& library, ZoneRequest* request);
// 240, or -1 when on is not 0 and the request is missing.
int SwitchLight(Library& library, KeyHookSystem& hooks, std::uint32_t on, LightingRequest* request);
int SwitchLight_4Z(Library& library, std::uint32_t on, ZoneRequest* request);

} // namespace kblight
