#include "kelvkb/core/Profile.h"

#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/CommandLine.h"

#include <sstream>

namespace kelvkb {

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// What keeps a parsed command out of a profile, or nothing.
std::string refusal(const Invocation& call) {
    if (call.help || call.version || call.emulate) {
        return "--help, --version and --emulate belong on the command line of apply";
    }
    const CommandDefinition& definition = definitionOf(*call.command);
    if (!definition.setsLighting(call)) {
        return std::string(definition.name) +
               " does not set the lighting, so it cannot be in a profile";
    }
    return {};
}

} // namespace

ParsedProfile parseProfile(const std::string& text, const std::string& name) {
    ParsedProfile parsed;
    std::vector<ProfileLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::vector<std::string> words = wordsOf(line);
        // A line copied from a shell keeps its program name.
        if (!words.empty() && words.front() == "kelvkb") {
            words.erase(words.begin());
        }
        if (words.empty()) {
            continue;
        }
        const std::string at = name + " line " + std::to_string(number) + ": ";
        if (!lines.empty() && definitionOf(*lines.back().call.command).runs == Runs::UntilStopped) {
            parsed.error = name + " line " + std::to_string(lines.back().number) +
                           ": an effect or react runs until stopped, so only the last line may "
                           "be one";
            return parsed;
        }
        const ParsedCommandLine command = parseCommandLine(words);
        if (!command.invocation) {
            parsed.error = at + command.error;
            return parsed;
        }
        const std::string refused = refusal(*command.invocation);
        if (!refused.empty()) {
            parsed.error = at + refused;
            return parsed;
        }
        lines.push_back({number, *command.invocation});
    }
    if (lines.empty()) {
        parsed.error = name + ": no commands (a profile holds kelvkb commands, one a line)";
        return parsed;
    }
    parsed.lines = std::move(lines);
    return parsed;
}

} // namespace kelvkb
