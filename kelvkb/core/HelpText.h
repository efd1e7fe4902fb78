// kelvkb --help and kelvkb COMMAND --help.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <string>

namespace kelvkb {

std::string toolHelp();
std::string commandHelp(Command command);

} // namespace kelvkb
