// The whole of kelvkb after main(): the command line parsed, then the help or the version,
// a profile (apply, restore) or a single command, and whether its output could be written.
#pragma once

#include "kelvkb/core/ToolContext.h"

#include <string>
#include <vector>

namespace kelvkb {

int runKelvkb(const std::vector<std::string>& arguments, const ToolContext& tool);

} // namespace kelvkb
