#include "kelvkb/core/CommandLine.h"

#include "kelvkb/core/CommandLineApp.h"
#include "kelvkb/core/PrintableText.h"

#include <algorithm>

namespace kelvkb {

namespace {

bool isOption(const std::string& word) {
    return word.rfind("-", 0) == 0;
}

// The words CLI11 could not place, in kelvkb's messages.
std::string toolExtra(const std::string& word) {
    return isOption(word) ? "unknown option " + printableText(word) + " (see kelvkb --help)"
                          : "unknown command " + quotedText(word) + " (see kelvkb --help)";
}
std::string commandExtra(const std::string& command, const std::string& word) {
    return isOption(word) ? command + ": unknown option " + printableText(word) + " (see kelvkb " +
                                command + " --help)"
                          : command + ": unexpected argument " + quotedText(word);
}

// CLI11 names the option that lacks its value first: "--speed: 1 required N missing".
std::string optionWithoutValue(const CLI::ArgumentMismatch& mismatch) {
    const std::string what = mismatch.what();
    return what.substr(0, what.find(':'));
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CommandLineApp line;
    CLI::App& app = line.app();
    Invocation call;
    // CLI11 takes the words last first.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    const auto selected = [&]() -> const CommandDefinition* {
        for (const CommandDefinition& definition : commandDefinitions()) {
            if (line.subcommand(definition.command).parsed()) {
                return &definition;
            }
        }
        return nullptr;
    };
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp&) {
        call.help = true;
    } catch (const CLI::CallForVersion&) {
        call.version = true;
    } catch (const CLI::ArgumentMismatch& mismatch) {
        const CommandDefinition* definition = selected();
        parsed.error = (definition ? std::string(definition->name) + ": " : std::string()) +
                       optionWithoutValue(mismatch) + " needs a value";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.error = error.what();
        return parsed;
    }
    call.emulate = line.emulate();
    const CommandDefinition* definition = selected();
    if (definition) {
        call.command = definition->command;
    }
    if (call.help || call.version) {
        parsed.invocation = call;
        return parsed;
    }
    if (!app.remaining().empty()) {
        parsed.error = toolExtra(app.remaining().front());
        return parsed;
    }
    if (!definition) {
        parsed.error = "no command given (see kelvkb --help)";
        return parsed;
    }
    if (!definition->finish(line.words(definition->command), call, parsed.error)) {
        return parsed;
    }
    const std::vector<std::string> extras = line.subcommand(definition->command).remaining();
    if (!extras.empty()) {
        parsed.error = commandExtra(definition->name, extras.front());
        return parsed;
    }
    parsed.invocation = call;
    return parsed;
}

} // namespace kelvkb
