#include "kelvkb/core/HelpText.h"

#include "kelvkb/core/CommandLineApp.h"

namespace kelvkb {

std::string toolHelp() {
    CommandLineApp line;
    return line.app().help();
}

std::string commandHelp(Command command) {
    CommandLineApp line;
    return line.subcommand(command).help();
}

std::string versionText() {
    return std::string("kelvkb ") + KELVKB_VERSION + "\n";
}

} // namespace kelvkb
