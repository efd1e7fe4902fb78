// The recording --emulate --events plays: one input event a line, TYPE CODE VALUE, each
// a libevdev name or a number (EV_KEY KEY_A 1, EV_LED LED_NUML 1), the line "vanish" for
// the keyboard going away and coming back, blank lines and # comments ignored. Numbers
// are decimal, as on the command line; a value may be negative. At most 1 MiB is read.
#pragma once

#include "kelvkb/core/KeyEventSource.h"

#include <memory>
#include <string>

namespace kelvkb {

// None, with error set, when the file cannot be read (UserFiles.h) or a line is not an
// event.
std::unique_ptr<KeyEventSource> readEventRecording(const std::string& path, std::string& error);

} // namespace kelvkb
