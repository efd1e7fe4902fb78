// kelvkb's command line as a CLI11 application: a subcommand for every entry of the
// command table, --emulate on each, --help and --version, and the words each collects.
#pragma once

#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/CommandWords.h"

#include <CLI/App.hpp>

#include <map>

namespace kelvkb {

class CommandLineApp {
public:
    CommandLineApp();
    CommandLineApp(const CommandLineApp&) = delete;
    CommandLineApp& operator=(const CommandLineApp&) = delete;

    CLI::App& app() { return m_app; }
    CLI::App& subcommand(Command command) { return *m_subcommands.at(command); }
    const CommandWords& words(Command command) const { return m_words.at(command); }
    bool emulate() const { return m_emulate; }

private:
    CLI::App m_app;
    bool m_emulate = false;
    std::map<Command, CommandWords> m_words;
    std::map<Command, CLI::App*> m_subcommands;
};

} // namespace kelvkb
