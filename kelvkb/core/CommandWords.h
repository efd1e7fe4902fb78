// The words CLI11 collected for one command before any of them is checked: each
// positional argument's and option's words by name, and the flags given.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kelvkb {

struct CommandWords {
    std::map<std::string, std::vector<std::string>> values;
    std::map<std::string, bool> flags;

    // The last word given for name, or none.
    const std::string* last(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() || found->second.empty() ? nullptr : &found->second.back();
    }
    bool flag(const std::string& name) const {
        const auto found = flags.find(name);
        return found != flags.end() && found->second;
    }
};

} // namespace kelvkb
