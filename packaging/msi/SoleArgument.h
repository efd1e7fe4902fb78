// The installer's helpers each take exactly one argument on their command line.
#pragma once

#include <optional>
#include <string>

namespace nuvsetup {

// The program's one argument; nothing when there is not exactly one.
std::optional<std::wstring> SoleArgument();

} // namespace nuvsetup
