// A kelvkb profile: a text file of kelvkb commands, one a line, without the program's
// name; '#' starts a comment, blank lines are skipped. Only commands that set the
// lighting belong in one, and an effect, which runs until stopped, only last. The whole
// file is checked before any of it is sent.
#pragma once

#include "kelvkb/core/Invocation.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvkb {

struct ProfileLine {
    int number; // from 1, as an editor counts
    Invocation call;
};

struct ParsedProfile {
    std::optional<std::vector<ProfileLine>> lines;
    // "NAME line N: what is wrong"
    std::string error;
};

// name is the file's name in messages.
ParsedProfile parseProfile(const std::string& text, const std::string& name);

} // namespace kelvkb
