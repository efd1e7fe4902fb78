// kelvkb's table of commands, each in one entry: its name, usage, help and examples, the
// arguments it declares on its CLI11 subcommand, how their words become the invocation,
// and what it does. Adding a command: its name in Command (Invocation.h) with the
// arguments it takes, an entry in the table in CommandDefinition.cpp, and its run function
// (KeyboardCommands.h is the model). The help comes from the table; the bash completion
// and the man page's command list are checked against it (tests/kelvkb).
#pragma once

#include "kelvkb/core/CommandWords.h"
#include "kelvkb/core/Invocation.h"

#include <CLI/App.hpp>

#include <string>
#include <vector>

namespace kelvkb {

struct CommandRun;

// An effect or react runs until stopped, so it may only be a profile's last line.
enum class Runs { Once, UntilStopped };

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
    // Does it on the keyboard found, returning the exit code. None for apply and restore:
    // they run a profile (ProfileRunner.h).
    int (*run)(const CommandRun& run);
    // Whether the invocation sets the lighting: only such a line may stand in a profile.
    bool (*setsLighting)(const Invocation& call);
    Runs runs;
    // Whether the keyboard is looked for first, its absence ending the command; serve
    // starts without it and counts it in when it answers.
    bool findsKeyboard = true;
};

const std::vector<CommandDefinition>& commandDefinitions();
const CommandDefinition& definitionOf(Command command);

} // namespace kelvkb
