// The Windows family string from the reported version and the registry's product name.
#pragma once

#include <optional>
#include <string>

namespace nuv {

// "WIN7" for version 6.1, "WIN8" for 6.2 and later 6.x, otherwise empty; a product
// name whose first 10 characters are exactly "Windows 10" makes it "WIN10" whatever
// the version. productName is empty when the name could not be read.
std::wstring OsFamilyFor(unsigned major, unsigned minor,
                         const std::optional<std::wstring>& productName);

} // namespace nuv
