#include "kelvkb/core/HelpText.h"

namespace kelvkb {

namespace {

struct CommandHelp {
    Command command;
    const char* usage;
    const char* text;
};

const CommandHelp kCommands[] = {
    {Command::Info, "info [--json]",
     "Whether the keyboard is there, its type, firmware version, brightness and current\n"
     "    lighting mode; --json prints one JSON object for scripts.\n"},
    {Command::Brightness, "brightness [LEVEL]",
     "Prints the brightness, or sets it to LEVEL: 0 to 50.\n"},
    {Command::Mode, "mode MODE [--speed N] [--brightness N] [--colour N] [--direction N]",
     "Sets a hardware lighting mode: MODE 1 to 52, --speed 0 to 11, --brightness 0 to 50,\n"
     "    --colour 1 to 8 (a colour selector), --direction 0 to 4. Options left out keep\n"
     "    the keyboard's current values.\n"},
    {Command::Colour, "colour ZONE RRGGBB",
     "Sets one zone's colour: ZONE 1 to 7 (current lighting) or 9 to 15 (welcome\n"
     "    lighting), RRGGBB six hexadecimal digits 000000 to FFFFFF.\n"},
    {Command::Key, "key LED on|off", "Switches one LED on or off: LED 0 to 126.\n"},
    {Command::Effect, "effect NAME [--speed N] [--colours RRGGBB,...] [--variant N] [--frames N]",
     "Streams a software effect: NAME sweep, bars, rings, rotate or cycle. --speed 0 to 11\n"
     "    (frames between two steps of the image; 11 holds it, default 5), --colours 1 to 7\n"
     "    colours (fewer repeat in order; default the rainbow), --variant 0 to 4 (the\n"
     "    sweep's direction: 0 none, 1 right, 2 left, 3 down, 4 up; default 1), --frames 1\n"
     "    to 4294967295 (default: until Ctrl+C). It then stops the effect after a whole\n"
     "    frame.\n"},
    {Command::Picture,
     "picture SLOT [--target N] [--flag N] [LED=RRGGBB ...] | picture SLOT --read",
     "Stores a user picture: SLOT 0 to 4, --target 0 to 4 (default 2), --flag 0 to 1\n"
     "    (default 0), up to 128 items LED=RRGGBB with LED 1 to 128; LEDs not named stay\n"
     "    dark. With --read prints the first 192 bytes of the stored picture in hex.\n"},
    {Command::Welcome, "welcome colours RRGGBB[,RRGGBB...] | welcome on|off [VALUE]",
     "Sets the welcome lighting's colours (1 to 7, for welcome zones 9 onwards), or\n"
     "    switches the welcome lighting on or off with VALUE 0 to 255 (default 0).\n"},
    {Command::Off, "off", "Switches the lighting off.\n"},
    {Command::On, "on",
     "Switches the lighting on again: sets the keyboard's current lighting mode anew.\n"},
    {Command::Recovery, "recovery", "Restores the keyboard's factory lighting.\n"},
    {Command::React,
     "react MODE [--speed N] [--colour N] [--direction N] [--input DEVICE] [--events FILE]",
     "Lights the keys as they are typed (Linux): sets the reactive MODE 4, 6, 14 or 17\n"
     "    (--speed 0 to 11, --colour 1 to 8, --direction 1 to 4; options left out keep the\n"
     "    keyboard's values, a direction 0 becomes 1), then reads the keyboard until\n"
     "    SIGINT, SIGTERM or SIGHUP and switches off a key still lit. It reads the built-in\n"
     "    keyboard, or --input DEVICE: an event device path (/dev/input/event3, or a\n"
     "    /dev/input/by-path link) or a device name (\"AT Translated Set 2 keyboard\").\n"
     "    It finds the keyboard again when it comes back after a suspend, and keeps and\n"
     "    shows no key. --emulate needs --events FILE, a recording of input events\n"
     "    (lines TYPE CODE VALUE, e.g. EV_KEY KEY_A 1; a line vanish for the keyboard\n"
     "    going and coming back), and reads no keyboard.\n"},
};

const CommandHelp& helpOf(Command command) {
    for (const CommandHelp& help : kCommands) {
        if (help.command == command) {
            return help;
        }
    }
    return kCommands[0];
}

const char kCommon[] = "Options of every command:\n"
                       "  --emulate  run against the emulated keyboard and print every report\n"
                       "             exchanged: > sent, < received, then the bytes in hex\n"
                       "  --help     this text\n"
                       "Exit codes: 0 done, 1 usage error, 2 no keyboard found, 3 the keyboard\n"
                       "could not be used or refused a command.\n";

} // namespace

std::string toolHelp() {
    std::string text = "Usage: kelvkb [--emulate] COMMAND [ARGUMENTS]\n"
                       "Drives the keyboard's lighting.\n\nCommands:\n";
    for (const CommandHelp& help : kCommands) {
        text += std::string("  ") + help.usage + "\n    " + help.text;
    }
    return text + "\n" + kCommon;
}

std::string commandHelp(Command command) {
    const CommandHelp& help = helpOf(command);
    return std::string("Usage: kelvkb [--emulate] ") + help.usage + "\n    " + help.text + "\n" +
           kCommon;
}

} // namespace kelvkb
