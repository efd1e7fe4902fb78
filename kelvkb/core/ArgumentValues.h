// The values on kelvkb's command line: decimal numbers in a range and RRGGBB colours. On
// failure the error names the argument, its valid range and what was given.
#pragma once

#include "kelvkb/core/Invocation.h"

#include "kblight/core/LightingRanges.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb {

// "low to high", as the errors and the help name a range.
std::string rangeText(kblight::ValueRange range);

bool parseNumber(const std::string& text, const char* name, std::uint64_t low, std::uint64_t high,
                 std::uint64_t& value, std::string& error);
// Six hexadecimal digits, red, green, blue: an enabled colour.
bool parseRgb(const std::string& text, const char* name, ZoneColour& colour, std::string& error);
// 1 to most colours separated by commas.
bool parseRgbList(const std::string& text, const char* name, std::size_t most,
                  std::vector<ZoneColour>& colours, std::string& error);

// The effects' colours when none are given: the seven colours of the rainbow.
std::vector<ZoneColour> defaultEffectColours();

} // namespace kelvkb
