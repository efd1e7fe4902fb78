// kelvkb --help and kelvkb COMMAND --help, as CLI11 prints them.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <string>

namespace kelvkb {

std::string toolHelp();
std::string commandHelp(Command command);
// "kelvkb VERSION", the project version.
std::string versionText();

} // namespace kelvkb
