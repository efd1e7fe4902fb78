#include "kelvkb/core/CommandLineApp.h"

// The whole of CLI11 where its application is made: its configuration parser included.
#include <CLI/CLI.hpp>

namespace kelvkb {

CommandLineApp::CommandLineApp() : m_app("", "kelvkb") {
    // --help and --version only end the parse: the program prints their texts (HelpText.h).
    m_app.set_version_flag("--version", std::string());
    m_app.add_flag("--emulate", m_emulate);
    // Unknown words are kept, so that their messages are kelvkb's own.
    m_app.allow_extras();
    m_app.require_subcommand(0, 1);
    for (const CommandDefinition& definition : commandDefinitions()) {
        CLI::App* sub = m_app.add_subcommand(definition.name);
        sub->allow_extras();
        sub->add_flag("--emulate", m_emulate);
        definition.declare(*sub, m_words[definition.command]);
        m_subcommands[definition.command] = sub;
    }
}

} // namespace kelvkb
