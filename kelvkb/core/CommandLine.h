// Parses kelvkb's arguments (without the program name) with CLI11: the one entry point
// from words to an invocation. Every number is checked against its range here, so the
// library only ever sees values it accepts; an error message names the argument and its
// valid range.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <string>
#include <vector>

namespace kelvkb {

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace kelvkb
