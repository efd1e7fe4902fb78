// kelvkb's arguments: every command with its ranges, each bound and one past it, and the
// messages of usage errors.
#include "kelvkb/core/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvkb {
namespace {

struct Accepted {
    std::vector<std::string> arguments;
    std::function<void(const Invocation&)> check;
};

class CommandLineAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(CommandLineAccepts, ParsesToTheValuesGiven) {
    const ParsedCommandLine parsed = parseCommandLine(GetParam().arguments);
    ASSERT_TRUE(parsed.invocation) << parsed.error;
    GetParam().check(*parsed.invocation);
}

const Accepted kAccepted[] = {
    {{"info"},
     [](const Invocation& c) {
         EXPECT_EQ(c.command, Command::Info);
         EXPECT_FALSE(c.json);
     }},
    {{"info", "--json"}, [](const Invocation& c) { EXPECT_TRUE(c.json); }},
    {{"--emulate", "info"}, [](const Invocation& c) { EXPECT_TRUE(c.emulate); }},
    {{"info", "--emulate"}, [](const Invocation& c) { EXPECT_TRUE(c.emulate); }},
    {{"brightness"}, [](const Invocation& c) { EXPECT_FALSE(c.level); }},
    {{"brightness", "0"}, [](const Invocation& c) { EXPECT_EQ(c.level, 0); }},
    {{"brightness", "50"}, [](const Invocation& c) { EXPECT_EQ(c.level, 50); }},
    {{"mode", "52", "--speed", "11", "--brightness=50", "--colour", "8", "--direction", "4"},
     [](const Invocation& c) {
         EXPECT_EQ(c.mode.mode, 52);
         EXPECT_EQ(c.mode.speed, 11);
         EXPECT_EQ(c.mode.brightness, 50);
         EXPECT_EQ(c.mode.colour, 8);
         EXPECT_EQ(c.mode.direction, 4);
     }},
    {{"mode", "1", "--colour", "1"},
     [](const Invocation& c) {
         EXPECT_EQ(c.mode.mode, 1);
         EXPECT_FALSE(c.mode.speed);
         EXPECT_EQ(c.mode.colour, 1);
     }},
    {{"colour", "1", "ff8000"},
     [](const Invocation& c) {
         EXPECT_EQ(c.zone, 1);
         EXPECT_EQ(c.colour, kblight::rgbColour(0xFF, 0x80, 0x00));
     }},
    {{"colour", "15", "00FFaa"}, [](const Invocation& c) { EXPECT_EQ(c.zone, 15); }},
    {{"key", "126", "on"},
     [](const Invocation& c) {
         EXPECT_EQ(c.led, 126);
         EXPECT_TRUE(c.on);
     }},
    {{"key", "0", "off"},
     [](const Invocation& c) {
         EXPECT_EQ(c.led, 0);
         EXPECT_FALSE(c.on);
     }},
    {{"effect", "sweep"},
     [](const Invocation& c) {
         EXPECT_EQ(c.effect.mode, 0x20);
         EXPECT_EQ(c.effect.speed, 5);
         EXPECT_EQ(c.effect.variant, 1);
         EXPECT_EQ(c.effect.colours.size(), 7u);
         EXPECT_FALSE(c.effect.frames);
     }},
    {{"effect", "cycle", "--speed", "0", "--variant", "4", "--colours", "FF0000,00ff00", "--frames",
      "4294967295"},
     [](const Invocation& c) {
         EXPECT_EQ(c.effect.mode, 0x26);
         EXPECT_EQ(c.effect.speed, 0);
         EXPECT_EQ(c.effect.variant, 4);
         EXPECT_EQ(c.effect.colours, (std::vector<ZoneColour>{kblight::rgbColour(0xFF, 0, 0),
                                                              kblight::rgbColour(0, 0xFF, 0)}));
         EXPECT_EQ(c.effect.frames, 4294967295u);
     }},
    {{"effect", "bars"}, [](const Invocation& c) { EXPECT_EQ(c.effect.mode, 0x22); }},
    {{"effect", "rings"}, [](const Invocation& c) { EXPECT_EQ(c.effect.mode, 0x23); }},
    {{"effect", "rotate"}, [](const Invocation& c) { EXPECT_EQ(c.effect.mode, 0x25); }},
    {{"picture", "4", "--target", "4", "--flag", "1", "1=FF0000", "128=0000FF"},
     [](const Invocation& c) {
         EXPECT_EQ(c.picture.slot, 4);
         EXPECT_EQ(c.picture.target, 4);
         EXPECT_EQ(c.picture.flag, 1);
         ASSERT_EQ(c.picture.items.size(), 2u);
         EXPECT_EQ(c.picture.items[1].led, 128);
         EXPECT_EQ(c.picture.items[1].third, 0xFF);
     }},
    {{"picture", "0"},
     [](const Invocation& c) {
         EXPECT_EQ(c.picture.target, 2);
         EXPECT_TRUE(c.picture.items.empty());
         EXPECT_FALSE(c.picture.read);
     }},
    {{"picture", "0", "--read"}, [](const Invocation& c) { EXPECT_TRUE(c.picture.read); }},
    {{"welcome", "colours", "112233,445566,778899,AABBCC,DDEEFF,000000,FFFFFF"},
     [](const Invocation& c) {
         EXPECT_FALSE(c.welcome.setup);
         EXPECT_EQ(c.welcome.colours.size(), 7u);
     }},
    {{"welcome", "on", "255"},
     [](const Invocation& c) {
         EXPECT_TRUE(c.welcome.setup);
         EXPECT_TRUE(c.welcome.enable);
         EXPECT_EQ(c.welcome.value, 255);
     }},
    {{"welcome", "off"}, [](const Invocation& c) { EXPECT_FALSE(c.welcome.enable); }},
    {{"off"}, [](const Invocation& c) { EXPECT_EQ(c.command, Command::Off); }},
    {{"on"}, [](const Invocation& c) { EXPECT_EQ(c.command, Command::On); }},
    {{"recovery"}, [](const Invocation& c) { EXPECT_EQ(c.command, Command::Recovery); }},
    {{"--help"},
     [](const Invocation& c) {
         EXPECT_TRUE(c.help);
         EXPECT_FALSE(c.command);
     }},
    {{"effect", "--help"},
     [](const Invocation& c) {
         EXPECT_TRUE(c.help);
         EXPECT_EQ(c.command, Command::Effect);
     }},
    // Help wins over arguments that would be wrong.
    {{"mode", "99", "-h"}, [](const Invocation& c) { EXPECT_TRUE(c.help); }},
    {{"react", "14", "--speed", "3", "--direction=2", "--input", "/dev/input/by-path/kbd"},
     [](const Invocation& c) {
         EXPECT_EQ(c.command, Command::React);
         EXPECT_EQ(c.react.mode, 14);
         EXPECT_EQ(c.react.speed, 3);
         EXPECT_FALSE(c.react.colour);
         EXPECT_EQ(c.react.direction, 2);
         EXPECT_EQ(c.react.input, "/dev/input/by-path/kbd");
     }},
    {{"--emulate", "react", "4", "--events", "typed.events"},
     [](const Invocation& c) {
         EXPECT_TRUE(c.emulate);
         EXPECT_EQ(c.react.events, "typed.events");
         EXPECT_EQ(c.react.input, "");
     }},
    {{"--version"}, [](const Invocation& c) { EXPECT_TRUE(c.version); }},
    // The last of an option given twice counts.
    {{"mode", "2", "--speed", "1", "--speed=3"},
     [](const Invocation& c) { EXPECT_EQ(c.mode.speed, 3); }},
    {{"apply", "evening.profile"},
     [](const Invocation& c) {
         EXPECT_EQ(c.command, Command::Apply);
         EXPECT_EQ(c.profile, "evening.profile");
     }},
    {{"restore", "--emulate"},
     [](const Invocation& c) {
         EXPECT_EQ(c.command, Command::Restore);
         EXPECT_TRUE(c.emulate);
     }},
};

INSTANTIATE_TEST_SUITE_P(Commands, CommandLineAccepts, ::testing::ValuesIn(kAccepted));

struct Refused {
    std::vector<std::string> arguments;
    std::string message;
};

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithAMessageNamingTheRange) {
    const ParsedCommandLine parsed = parseCommandLine(GetParam().arguments);
    EXPECT_FALSE(parsed.invocation);
    EXPECT_EQ(parsed.error, GetParam().message);
}

const Refused kRefused[] = {
    {{}, "no command given (see kelvkb --help)"},
    {{"--emulate"}, "no command given (see kelvkb --help)"},
    {{"shine"}, "unknown command \"shine\" (see kelvkb --help)"},
    {{"--json", "info"}, "unknown option --json (see kelvkb --help)"},
    {{"info", "--yaml"}, "info: unknown option --yaml (see kelvkb info --help)"},
    {{"info", "extra"}, "info: unexpected argument \"extra\""},
    {{"brightness", "51"}, "LEVEL must be 0 to 50, not \"51\""},
    {{"brightness", "-1"}, "LEVEL must be 0 to 50, not \"-1\""},
    {{"brightness", "ten"}, "LEVEL must be 0 to 50, not \"ten\""},
    {{"brightness", "99999999999999999999999"},
     "LEVEL must be 0 to 50, not \"99999999999999999999999\""},
    {{"brightness", "1", "2"}, "brightness: unexpected argument \"2\""},
    {{"mode"}, "mode: missing MODE (1 to 52)"},
    {{"mode", "0"}, "MODE must be 1 to 52, not \"0\""},
    {{"mode", "53"}, "MODE must be 1 to 52, not \"53\""},
    {{"mode", "1", "--speed", "12"}, "--speed must be 0 to 11, not \"12\""},
    {{"mode", "1", "--brightness", "51"}, "--brightness must be 0 to 50, not \"51\""},
    {{"mode", "1", "--colour", "0"}, "--colour must be 1 to 8, not \"0\""},
    {{"mode", "1", "--colour", "9"}, "--colour must be 1 to 8, not \"9\""},
    {{"mode", "1", "--direction", "5"}, "--direction must be 0 to 4, not \"5\""},
    {{"mode", "1", "--speed"}, "mode: --speed needs a value"},
    {{"mode", "1", "--fast", "1"}, "mode: unknown option --fast (see kelvkb mode --help)"},
    {{"colour", "0", "FFFFFF"}, "ZONE must be 1 to 15, not \"0\""},
    {{"colour", "16", "FFFFFF"}, "ZONE must be 1 to 15, not \"16\""},
    {{"colour", "8", "FFFFFF"},
     "ZONE must be 1 to 7 (current lighting) or 9 to 15 (welcome lighting), not 8"},
    {{"colour"}, "colour: missing ZONE (1 to 7 or 9 to 15)"},
    {{"colour", "1"}, "colour: missing RRGGBB (000000 to FFFFFF)"},
    {{"colour", "1", "FFFFF"},
     "RRGGBB must be six hexadecimal digits RRGGBB (000000 to FFFFFF), not \"FFFFF\""},
    {{"colour", "1", "GG0000"},
     "RRGGBB must be six hexadecimal digits RRGGBB (000000 to FFFFFF), not \"GG0000\""},
    {{"key", "127", "on"}, "LED must be 0 to 126, not \"127\""},
    {{"key", "1", "dim"}, "the key's state must be on or off, not \"dim\""},
    {{"key"}, "key: missing LED (0 to 126)"},
    {{"key", "1"}, "key: missing on|off"},
    {{"effect"}, "effect: missing NAME (one of sweep, bars, rings, rotate, cycle)"},
    {{"effect", "wave"},
     "effect: unknown effect \"wave\" (one of sweep, bars, rings, rotate, cycle)"},
    {{"effect", "sweep", "--speed", "12"}, "--speed must be 0 to 11, not \"12\""},
    {{"effect", "sweep", "--variant", "5"}, "--variant must be 0 to 4, not \"5\""},
    {{"effect", "sweep", "--frames", "0"}, "--frames must be 1 to 4294967295, not \"0\""},
    {{"effect", "sweep", "--frames", "4294967296"},
     "--frames must be 1 to 4294967295, not \"4294967296\""},
    {{"effect", "sweep", "--colours", "FF0000,"},
     "--colours must be six hexadecimal digits RRGGBB (000000 to FFFFFF), not \"\""},
    {{"effect", "sweep", "--colours", "000000,000000,000000,000000,000000,000000,000000,000000"},
     "--colours: 1 to 7 colours, not 8"},
    {{"picture"}, "picture: missing SLOT (0 to 4)"},
    {{"picture", "5"}, "SLOT must be 0 to 4, not \"5\""},
    {{"picture", "0", "--target", "5"}, "--target must be 0 to 4, not \"5\""},
    {{"picture", "0", "--flag", "2"}, "--flag must be 0 to 1, not \"2\""},
    {{"picture", "0", "0=FFFFFF"}, "a picture's LED must be 1 to 128, not \"0\""},
    {{"picture", "0", "129=FFFFFF"}, "a picture's LED must be 1 to 128, not \"129\""},
    {{"picture", "0", "1:FFFFFF"}, "picture: \"1:FFFFFF\" is not LED=RRGGBB"},
    {{"picture", "0", "--read", "1=FFFFFF"}, "picture: --read takes no items, --target or --flag"},
    {{"welcome"}, "welcome: missing colours|on|off"},
    {{"welcome", "bright"},
     "welcome's first argument (colours, on or off) must be on or off, not \"bright\""},
    {{"welcome", "on", "256"}, "VALUE must be 0 to 255, not \"256\""},
    {{"welcome", "colours"},
     "welcome: missing RRGGBB[,RRGGBB...] (1 to 7 colours, 000000 to FFFFFF)"},
    {{"off", "now"}, "off: unexpected argument \"now\""},
    {{"apply"}, "apply: missing FILE (a profile: kelvkb commands, one a line)"},
    {{"apply", "a.profile", "b.profile"}, "apply: unexpected argument \"b.profile\""},
    {{"restore", "--json"}, "restore: unknown option --json (see kelvkb restore --help)"},
    {{"info", "--version"}, "info: unknown option --version (see kelvkb info --help)"},
    {{"react", "5"}, "react: MODE must be a reactive mode: 4, 6, 14 or 17"},
    {{"react", "6", "--direction", "0"}, "--direction must be 1 to 4, not \"0\""},
    {{"react", "6", "--brightness", "3"},
     "react: unknown option --brightness (see kelvkb react --help)"},
    // The emulated transcript names the keys: it never shows a live keyboard.
    {{"--emulate", "react", "6"},
     "react: --emulate reads recorded events only: give them with --events FILE"},
    {{"--emulate", "react", "6", "--input", "/dev/input/event3"},
     "react: --emulate reads recorded events only: give them with --events FILE"},
    {{"react", "6", "--events", "typed.events"},
     "react: --events plays a recording against the emulated keyboard only (add --emulate)"},
};

INSTANTIATE_TEST_SUITE_P(UsageErrors, CommandLineRefuses, ::testing::ValuesIn(kRefused));

TEST(CommandLine, HoldsAHundredAndTwentyEightPictureItemsButNoMore) {
    std::vector<std::string> arguments = {"picture", "1"};
    for (int led = 1; led <= 128; ++led) {
        arguments.push_back(std::to_string(led) + "=010203");
    }
    EXPECT_TRUE(parseCommandLine(arguments).invocation);
    arguments.push_back("1=FFFFFF");
    EXPECT_EQ(parseCommandLine(arguments).error, "picture: at most 128 LED=RRGGBB items");
}

} // namespace
} // namespace kelvkb
