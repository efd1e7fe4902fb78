// The Windows family the program runs on, found from the reported version and the
// registry's product name.
#pragma once

#include "common/core/OsFamily.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuv {

// "WIN7", "WIN8", "WIN10", and empty for a family not known: the family's name as it is
// printed for people.
std::wstring_view OsFamilyText(OsFamily family);

// Win7 for version 6.1, Win8 for 6.2 and later 6.x, otherwise Unknown; a product name
// whose first 10 characters are exactly "Windows 10" makes it Win10 whatever the
// version. productName is empty when the name could not be read.
OsFamily OsFamilyFor(unsigned major, unsigned minor,
                     const std::optional<std::wstring>& productName);

} // namespace nuv
