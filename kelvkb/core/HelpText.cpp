#include "kelvkb/core/HelpText.h"

#include "kelvkb/core/ArgumentValues.h"

#include "kblight/core/EffectPalette.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/ReportFraming.h"

#include <vector>

namespace kelvkb {

namespace {

struct CommandHelp {
    Command command;
    std::string usage;
    std::string text;
};

// The ranges come from the library; the wording and line breaks are kelvkb's own.
std::vector<CommandHelp> buildCommands() {
    using namespace kblight;
    return {
        {Command::Info, "info [--json]",
         "Whether the keyboard is there, its type, firmware version, brightness and current\n"
         "    lighting mode; --json prints one JSON object for scripts.\n"},
        {Command::Brightness, "brightness [LEVEL]",
         "Prints the brightness, or sets it to LEVEL: " + rangeText(kBrightnessLevels) + ".\n"},
        {Command::Mode, "mode MODE [--speed N] [--brightness N] [--colour N] [--direction N]",
         "Sets a hardware lighting mode: MODE " + rangeText(kHardwareModes) + ", --speed " +
             rangeText(kModeSpeeds) + ", --brightness " + rangeText(kBrightnessLevels) + ",\n" +
             "    --colour " + rangeText(kColourSelectors) + " (a colour selector), --direction " +
             rangeText(kDirections) +
             ". Options left out keep\n"
             "    the keyboard's current values.\n"},
        {Command::Colour, "colour ZONE RRGGBB",
         "Sets one zone's colour: ZONE " + rangeText(kCurrentZones) + " (current lighting) or " +
             rangeText(kWelcomeZones) +
             " (welcome\n"
             "    lighting), RRGGBB six hexadecimal digits 000000 to FFFFFF.\n"},
        {Command::Key, "key LED on|off",
         "Switches one LED on or off: LED " + rangeText(kKeyLeds) + ".\n"},
        {Command::Effect,
         "effect NAME [--speed N] [--colours RRGGBB,...] [--variant N] [--frames N]",
         "Streams a software effect: NAME sweep, bars, rings, rotate or cycle. --speed " +
             rangeText(kEffectSpeeds) + "\n" + "    (frames between two steps of the image; " +
             std::to_string(kEffectSpeeds.highest) + " holds it, default 5), --colours 1 to " +
             std::to_string(kEffectColourCount) +
             "\n"
             "    colours (fewer repeat in order; default the rainbow), --variant " +
             rangeText(kEffectVariants) +
             " (the\n"
             "    sweep's direction: 0 none, 1 right, 2 left, 3 down, 4 up; default 1), --frames "
             "1\n"
             "    to 4294967295 (default: until Ctrl+C). It then stops the effect after a whole\n"
             "    frame.\n"},
        {Command::Picture,
         "picture SLOT [--target N] [--flag N] [LED=RRGGBB ...] | picture SLOT --read",
         "Stores a user picture: SLOT " + rangeText(kPictureSlots) + ", --target " +
             rangeText(kPictureTargets) + " (default 2), --flag " + rangeText(kPictureFlags) +
             "\n" + "    (default 0), up to " + std::to_string(kPictureLeds.highest) +
             " items LED=RRGGBB with LED " + rangeText(kPictureLeds) +
             "; LEDs not named stay\n"
             "    dark. With --read prints the first " +
             std::to_string(kPictureReadBytes) + " bytes of the stored picture in hex.\n"},
        {Command::Welcome, "welcome colours RRGGBB[,RRGGBB...] | welcome on|off [VALUE]",
         "Sets the welcome lighting's colours (1 to " + std::to_string(kWelcomeZoneCount) +
             ", for welcome zones " + std::to_string(kWelcomeZones.lowest) +
             " onwards), or\n"
             "    switches the welcome lighting on or off with VALUE 0 to 255 (default 0).\n"},
        {Command::Off, "off", "Switches the lighting off.\n"},
        {Command::On, "on",
         "Switches the lighting on again: sets the keyboard's current lighting mode anew.\n"},
        {Command::Recovery, "recovery", "Restores the keyboard's factory lighting.\n"},
    };
}

const std::vector<CommandHelp>& commands() {
    static const std::vector<CommandHelp> help = buildCommands();
    return help;
}

const CommandHelp& helpOf(Command command) {
    for (const CommandHelp& help : commands()) {
        if (help.command == command) {
            return help;
        }
    }
    return commands()[0];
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
    for (const CommandHelp& help : commands()) {
        text += "  " + help.usage + "\n    " + help.text;
    }
    return text + "\n" + kCommon;
}

std::string commandHelp(Command command) {
    const CommandHelp& help = helpOf(command);
    return std::string("Usage: kelvkb [--emulate] ") + help.usage + "\n    " + help.text + "\n" +
           kCommon;
}

} // namespace kelvkb
