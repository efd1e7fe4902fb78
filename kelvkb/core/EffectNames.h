// The names of the software effects on kelvkb's command line and their effect numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb {

struct EffectName {
    const char* name;
    std::uint8_t mode;
};
// In the order the help lists them.
const std::vector<EffectName>& effectNames();
// "sweep, bars, ...": for messages.
std::string effectNameList();
bool parseEffectName(const std::string& word, std::uint8_t& mode, std::string& error);

} // namespace kelvkb
