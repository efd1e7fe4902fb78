// The Windows family the program runs on: "WIN7", "WIN8", "WIN10" or empty.
#pragma once

#include <string>

// Empty at program start; set once by DetectOsFamily before any service event is
// handled.
extern std::wstring OsFamily;

// Sets OsFamily from the reported version and the registry's product name.
void DetectOsFamily();
