// What kelvkb's messages show of a user's words: control bytes, NULs and bytes above
// ASCII escaped, and a word longer than a message should hold cut; then the same through
// a profile's message, where the words come from a file.
#include "kelvkb/core/PrintableText.h"
#include "kelvkb/core/Profile.h"

#include <gtest/gtest.h>

namespace kelvkb {
namespace {

using namespace std::string_literals;

struct Shown {
    std::string text;
    std::string quoted;
};

class Printable : public ::testing::TestWithParam<Shown> {};

TEST_P(Printable, EscapesWhatATerminalWouldActOnOrHide) {
    EXPECT_EQ(quotedText(GetParam().text), GetParam().quoted);
}

const Shown kShown[] = {
    {"FF00zz", "\"FF00zz\""},
    {"", "\"\""},
    {"\x1b[31mred\x1b[0m", "\"\\x1B[31mred\\x1B[0m\""},
    {"FF\0"s
     "00",
     "\"FF\\x0000\""},
    {"a\tb\nc\r\x7f", "\"a\\x09b\\x0Ac\\x0D\\x7F\""},
    {"\xc2\x9b"
     "2J",
     "\"\\xC2\\x9B2J\""},
    {"C:\\Users \"quoted\"", "\"C:\\Users \\\"quoted\\\"\""},
    {std::string(kShownWordBytes, 'w'), '"' + std::string(kShownWordBytes, 'w') + '"'},
    {std::string(200000, 'w'), '"' + std::string(kShownWordBytes, 'w') + "...\""},
};

INSTANTIATE_TEST_SUITE_P(Words, Printable, ::testing::ValuesIn(kShown));

TEST(Printable, UnquotedKeepsDoubleQuotes) {
    EXPECT_EQ(printableText("--x\"\x1b"), "--x\"\\x1B");
}

TEST(Printable, AProfilesHostileWordsReachTheMessageEscapedAndCut) {
    const ParsedProfile sequence = parseProfile("colour 1 \x1b]0;owned\x07\n", "p");
    EXPECT_EQ(sequence.error, "p line 1: RRGGBB must be six hexadecimal digits RRGGBB (000000 to "
                              "FFFFFF), not \"\\x1B]0;owned\\x07\"");
    const ParsedProfile nul = parseProfile("shine\0more\n"s, "p");
    EXPECT_EQ(nul.error, "p line 1: unknown command \"shine\\x00more\" (see kelvkb --help)");
    const ParsedProfile huge = parseProfile("brightness " + std::string(200000, '9'), "p");
    EXPECT_LT(huge.error.size(), 300u);
    EXPECT_NE(huge.error.find("99...\""), std::string::npos) << huge.error;
}

} // namespace
} // namespace kelvkb
