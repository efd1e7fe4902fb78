// kelvkb --help, kelvkb COMMAND --help and kelvkb --version, from the command table: the
// tool's usage with every command, or one command's usage, text and examples, each with
// the options every command takes and the exit codes. Every line fits 80 columns.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <string>

namespace kelvkb {

std::string toolHelp();
std::string commandHelp(Command command);
// "kelvkb VERSION", the project version.
std::string versionText();

} // namespace kelvkb
