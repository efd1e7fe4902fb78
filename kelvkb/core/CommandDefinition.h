// kelvkb's commands, each in one place: its name, usage, help and examples, the arguments
// it declares on its CLI11 subcommand, and how their words become the invocation. Adding a
// command is adding an entry to the table in CommandDefinition.cpp.
#pragma once

#include "kelvkb/core/CommandWords.h"
#include "kelvkb/core/Invocation.h"

#include <CLI/App.hpp>

#include <string>
#include <vector>

namespace kelvkb {

struct CommandDefinition {
    Command command;
    const char* name;
    // In the help a '^' is a space where a line may not break.
    std::string usage;    // after "kelvkb [--emulate] "
    std::string text;     // what it does, with every range
    const char* examples; // one command line a line
    // Declares its positional arguments and options, collected into words.
    void (*declare)(CLI::App& command, CommandWords& words);
    // Checks the words and fills the invocation; false with the message of a usage error.
    bool (*finish)(const CommandWords& words, Invocation& call, std::string& error);
};

const std::vector<CommandDefinition>& commandDefinitions();
const CommandDefinition& definitionOf(Command command);

} // namespace kelvkb
