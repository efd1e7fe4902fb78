#include "tests/kblight/fuzz/CommandLineFuzzRun.h"

#include "kelvkb/core/CommandLine.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kblight::fuzz {

void runCommandLineFuzzInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    if (size != 0) {
        arguments.push_back(argument);
    }
    const kelvkb::ParsedCommandLine parsed = kelvkb::parseCommandLine(arguments);
    if (!parsed.invocation && parsed.error.empty()) {
        std::abort();
    }
}

} // namespace kblight::fuzz
