// A text's lines, as kelvkb's tests compare what it printed line by line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kelvkb::test {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

} // namespace kelvkb::test
