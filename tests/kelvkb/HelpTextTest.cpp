// kelvkb's help: every text fits a terminal of 80 columns, and each command's help ends
// with examples of that command which kelvkb itself accepts.
#include "kelvkb/core/HelpText.h"
#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/CommandLine.h"

#include "tests/kelvkb/TextLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelvkb {
namespace {

using test::lines;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

void expectFitsEightyColumns(const std::string& text, const std::string& which) {
    for (const std::string& line : lines(text)) {
        EXPECT_LE(line.size(), 80u) << which << ": " << line;
    }
}

TEST(HelpText, EveryTextFitsEightyColumns) {
    expectFitsEightyColumns(toolHelp(), "kelvkb --help");
    for (const CommandDefinition& definition : commandDefinitions()) {
        expectFitsEightyColumns(commandHelp(definition.command), definition.name);
    }
}

TEST(HelpText, EachCommandEndsWithExamplesThatParseAsThatCommand) {
    for (const CommandDefinition& definition : commandDefinitions()) {
        const std::vector<std::string> help = lines(commandHelp(definition.command));
        const auto examples = std::find(help.begin(), help.end(), "Examples:");
        ASSERT_NE(examples, help.end()) << definition.name;
        ASSERT_NE(examples + 1, help.end()) << definition.name;
        for (auto line = examples + 1; line != help.end(); ++line) {
            std::vector<std::string> example = words(*line);
            ASSERT_GE(example.size(), 2u) << *line;
            EXPECT_EQ(example[0], "kelvkb");
            example.erase(example.begin());
            const ParsedCommandLine parsed = parseCommandLine(example);
            ASSERT_TRUE(parsed.invocation) << *line << ": " << parsed.error;
            EXPECT_EQ(parsed.invocation->command, definition.command) << *line;
        }
    }
}

TEST(HelpText, VersionIsTheProjectVersion) {
    // The program prints it (CommandRunnerTest); here the parse that asks for it.
    const ParsedCommandLine parsed = parseCommandLine({"--version"});
    ASSERT_TRUE(parsed.invocation);
    EXPECT_TRUE(parsed.invocation->version);
}

} // namespace
} // namespace kelvkb
