#include "kelvkb/core/CommandLineApp.h"

#include "kelvkb/core/HelpFormatter.h"
#include "kelvkb/core/HelpText.h"

// The whole of CLI11 where its application is made: its configuration parser included.
#include <CLI/CLI.hpp>

namespace kelvkb {

CommandLineApp::CommandLineApp() : m_app("Drives the keyboard's lighting.", "kelvkb") {
    m_app.formatter(std::make_shared<HelpFormatter>());
    m_app.set_version_flag("--version", versionText());
    m_app.add_flag("--emulate", m_emulate);
    // Unknown words are kept, so that their messages are kelvkb's own.
    m_app.allow_extras();
    m_app.require_subcommand(0, 1);
    for (const CommandDefinition& definition : commandDefinitions()) {
        CLI::App* sub = m_app.add_subcommand(definition.name, definition.text);
        sub->allow_extras();
        sub->add_flag("--emulate", m_emulate);
        definition.declare(*sub, m_words[definition.command]);
        m_subcommands[definition.command] = sub;
    }
}

} // namespace kelvkb
