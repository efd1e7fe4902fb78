// The arguments on an installer helper's command line.
#pragma once

#include <string>
#include <vector>

namespace nuvsetup {

// The program's arguments after its own name; none when the line cannot be read.
std::vector<std::wstring> CommandArguments();

} // namespace nuvsetup
