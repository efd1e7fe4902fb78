#include "kelvkb/core/HelpText.h"

#include "kelvkb/core/CommandDefinition.h"

#include <algorithm>
#include <sstream>

namespace kelvkb {

namespace {

const char kCommon[] = "Options of every command:\n"
                       "  --emulate  run against the emulated keyboard and print every report\n"
                       "             exchanged: > sent, < received, then the bytes in hex\n"
                       "  --help     this text\n"
                       "  --version  the version of kelvkb\n"
                       "Exit codes: 0 done, 1 usage error, 2 no keyboard found, 3 the keyboard\n"
                       "could not be used or refused a command, or the output could not be\n"
                       "written.\n";

constexpr std::size_t kColumns = 80;

// The words of text filled into lines of at most 80 columns, the first after first, the
// others after rest; a '^' joins two words as a space that never breaks.
std::string wrapped(const std::string& text, const std::string& first, const std::string& rest) {
    std::istringstream words(text);
    std::string out;
    std::string line = first;
    bool empty = true;
    for (std::string word; words >> word;) {
        std::replace(word.begin(), word.end(), '^', ' ');
        if (!empty && line.size() + 1 + word.size() > kColumns) {
            out += line + "\n";
            line = rest;
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    return out + line + "\n";
}

// One example a line.
std::string examplesOf(const std::string& examples) {
    std::istringstream lines(examples);
    std::string out = "Examples:\n";
    for (std::string line; std::getline(lines, line);) {
        out += "  " + line + "\n";
    }
    return out;
}

} // namespace

std::string toolHelp() {
    std::string text = "Usage: kelvkb [--emulate] COMMAND [ARGUMENTS]\n"
                       "Drives the keyboard's lighting.\n\n"
                       "Commands:\n";
    for (const CommandDefinition& command : commandDefinitions()) {
        text += wrapped(command.usage, "  ", "      ") + wrapped(command.text, "    ", "    ");
    }
    return text + "\n" + kCommon + "\n" +
           examplesOf("kelvkb colour 1 FF8000\nkelvkb effect sweep --help");
}

std::string commandHelp(Command command) {
    const CommandDefinition& definition = definitionOf(command);
    return wrapped(definition.usage, "Usage: kelvkb [--emulate] ", "           ") +
           wrapped(definition.text, "    ", "    ") + "\n" + kCommon + "\n" +
           examplesOf(definition.examples);
}

std::string versionText() {
    return std::string("kelvkb ") + KELVKB_VERSION + "\n";
}

} // namespace kelvkb
