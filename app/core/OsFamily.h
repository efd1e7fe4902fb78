// The Windows family the program runs on, found from the reported version and the
// registry's product name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuv {

enum class OsFamily { Unknown, Win7, Win8, Win10 };

// "WIN7", "WIN8", "WIN10", and empty for a family not known: the text the menu picture,
// the readouts and the camera actions decide by.
std::wstring_view OsFamilyText(OsFamily family);

// Win7 for version 6.1, Win8 for 6.2 and later 6.x, otherwise Unknown; a product name
// whose first 10 characters are exactly "Windows 10" makes it Win10 whatever the
// version. productName is empty when the name could not be read.
OsFamily OsFamilyFor(unsigned major, unsigned minor,
                     const std::optional<std::wstring>& productName);

} // namespace nuv
