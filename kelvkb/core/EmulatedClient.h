// The client of --emulate: the library's core in this process against the emulated
// controller in its factory state, every report exchanged printed to the transcript. The
// controller takes its time per transfer, as the device does, so effects run at a rate
// like the keyboard's.
#pragma once

#include "kelvkb/core/LightingClient.h"

#include <memory>
#include <ostream>

namespace kelvkb {

std::unique_ptr<LightingClient> makeEmulatedClient(std::ostream& transcript);

} // namespace kelvkb
