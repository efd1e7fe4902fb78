// Parses kelvkb's arguments (without the program name). Every number is checked against
// its range here, so the library only ever sees values it accepts; an error message names
// the argument and its valid range.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <string>
#include <vector>

namespace kelvkb {

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The effect names and their effect numbers, in the order the help lists them.
struct EffectName {
    const char* name;
    std::uint8_t mode;
};
const std::vector<EffectName>& effectNames();

} // namespace kelvkb
