#include "kelvkb/core/CommandDefinition.h"

#include "kelvkb/core/ArgumentValues.h"
#include "kelvkb/core/EffectNames.h"
#include "kelvkb/core/KeyboardCommands.h"
#include "kelvkb/core/PrintableText.h"
#include "kelvkb/core/ReactCommand.h"

#include "kblight/core/EffectPalette.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/ReportFraming.h"
#include "kblight/core/ZoneColour.h"

namespace kelvkb {

namespace {

using kblight::ValueRange;

// kelvkb's own limits; every other range is the library's (LightingRanges.h).
constexpr std::uint64_t kFewestFrames = 1;
constexpr std::uint64_t kMostFrames = 0xFFFFFFFFu;
constexpr ValueRange kWelcomeValues{0, 0xFF};
// One item per picture LED.
constexpr std::size_t kMostPictureItems = kblight::kPictureLeds.highest;
constexpr std::uint8_t kDefaultSpeed = 5;
constexpr std::uint8_t kDefaultVariant = 1;
constexpr std::uint8_t kDefaultTarget = 2;

// A range as the help writes it: "low^to^high", never broken across lines.
std::string span(ValueRange range) {
    return std::to_string(range.lowest) + "^to^" + std::to_string(range.highest);
}
std::string number(std::uint64_t value) {
    return std::to_string(value);
}

// "4, 6, 14 or 17", its spaces written as space ('^' in the help).
std::string reactiveModeList(char space = ' ') {
    const std::string gap(1, space);
    std::string list;
    for (std::size_t i = 0; i < kblight::kReactiveModes.size(); ++i) {
        const bool last = i + 1 == kblight::kReactiveModes.size();
        list += (i == 0 ? ""
                 : last ? gap + "or" + gap
                        : "," + gap) +
                number(kblight::kReactiveModes[i]);
    }
    return list;
}

// The zones colour takes, as its messages name them.
std::string zoneRanges() {
    return rangeText(kblight::kCurrentZones) + " or " + rangeText(kblight::kWelcomeZones);
}

// One word for name, kept in words; given more than once, the last counts.
CLI::Option* oneWord(CLI::App& app, CommandWords& words, const std::string& name) {
    return app
        .add_option_function<std::string>(
            name, [&words, name](const std::string& word) { words.values[name] = {word}; })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}
void positional(CLI::App& app, CommandWords& words, const std::string& name) {
    oneWord(app, words, name);
}
void option(CLI::App& app, CommandWords& words, const std::string& name) {
    oneWord(app, words, name)->type_name("N");
}

bool present(const CommandWords& words, const char* command, const char* name,
             const std::string& valid, std::string& error) {
    if (words.last(name)) {
        return true;
    }
    error = std::string(command) + ": missing " + name + " (" + valid + ")";
    return false;
}

bool byteIn(const std::string& text, const char* name, ValueRange range, std::uint8_t& out,
            std::string& error) {
    std::uint64_t value = 0;
    if (!parseNumber(text, name, range.lowest, range.highest, value, error)) {
        return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

// An option left out keeps out as it is.
bool optionalByte(const CommandWords& words, const char* name, ValueRange range, std::uint8_t& out,
                  std::string& error) {
    const std::string* text = words.last(name);
    return !text || byteIn(*text, name, range, out, error);
}
bool optionalByte(const CommandWords& words, const char* name, ValueRange range,
                  std::optional<std::uint8_t>& out, std::string& error) {
    std::uint8_t value = 0;
    if (!words.last(name)) {
        return true;
    }
    if (!optionalByte(words, name, range, value, error)) {
        return false;
    }
    out = value;
    return true;
}

bool onOff(const std::string& word, const char* name, bool& on, std::string& error) {
    if (word == "on" || word == "off") {
        on = word == "on";
        return true;
    }
    error = std::string(name) + " must be on or off, not " + quotedText(word);
    return false;
}

void declareNothing(CLI::App&, CommandWords&) {}
bool finishNothing(const CommandWords&, Invocation&, std::string&) {
    return true;
}

void declareInfo(CLI::App& app, CommandWords& words) {
    app.add_flag("--json", words.flags["--json"]);
}
bool finishInfo(const CommandWords& words, Invocation& call, std::string&) {
    call.json = words.flag("--json");
    return true;
}

void declareBrightness(CLI::App& app, CommandWords& words) {
    positional(app, words, "LEVEL");
}
bool finishBrightness(const CommandWords& words, Invocation& call, std::string& error) {
    return optionalByte(words, "LEVEL", kblight::kBrightnessLevels, call.level, error);
}

void declareMode(CLI::App& app, CommandWords& words) {
    positional(app, words, "MODE");
    for (const char* name : {"--speed", "--brightness", "--colour", "--direction"}) {
        option(app, words, name);
    }
}
bool finishMode(const CommandWords& words, Invocation& call, std::string& error) {
    ModeArguments& mode = call.mode;
    using namespace kblight;
    return present(words, "mode", "MODE", rangeText(kHardwareModes), error) &&
           byteIn(*words.last("MODE"), "MODE", kHardwareModes, mode.mode, error) &&
           optionalByte(words, "--speed", kModeSpeeds, mode.speed, error) &&
           optionalByte(words, "--brightness", kBrightnessLevels, mode.brightness, error) &&
           optionalByte(words, "--colour", kColourSelectors, mode.colour, error) &&
           optionalByte(words, "--direction", kDirections, mode.direction, error);
}

void declareColour(CLI::App& app, CommandWords& words) {
    positional(app, words, "ZONE");
    positional(app, words, "RRGGBB");
}
bool finishColour(const CommandWords& words, Invocation& call, std::string& error) {
    using kblight::kCurrentZones;
    using kblight::kWelcomeZones;
    if (!present(words, "colour", "ZONE", zoneRanges(), error) ||
        !byteIn(*words.last("ZONE"), "ZONE", {kCurrentZones.lowest, kWelcomeZones.highest},
                call.zone, error)) {
        return false;
    }
    if (!kCurrentZones.contains(call.zone) && !kWelcomeZones.contains(call.zone)) {
        error = "ZONE must be " + rangeText(kCurrentZones) + " (current lighting) or " +
                rangeText(kWelcomeZones) + " (welcome lighting), not " + number(call.zone);
        return false;
    }
    return present(words, "colour", "RRGGBB", "000000 to FFFFFF", error) &&
           parseRgb(*words.last("RRGGBB"), "RRGGBB", call.colour, error);
}

void declareKey(CLI::App& app, CommandWords& words) {
    positional(app, words, "LED");
    positional(app, words, "STATE");
}
bool finishKey(const CommandWords& words, Invocation& call, std::string& error) {
    if (!present(words, "key", "LED", rangeText(kblight::kKeyLeds), error) ||
        !byteIn(*words.last("LED"), "LED", kblight::kKeyLeds, call.led, error)) {
        return false;
    }
    if (!words.last("STATE")) {
        error = "key: missing on|off";
        return false;
    }
    return onOff(*words.last("STATE"), "the key's state", call.on, error);
}

void declareEffect(CLI::App& app, CommandWords& words) {
    positional(app, words, "NAME");
    for (const char* name : {"--speed", "--colours", "--variant", "--frames"}) {
        option(app, words, name);
    }
}
bool finishEffect(const CommandWords& words, Invocation& call, std::string& error) {
    EffectArguments& effect = call.effect;
    if (!present(words, "effect", "NAME", "one of " + effectNameList(), error) ||
        !parseEffectName(*words.last("NAME"), effect.mode, error)) {
        return false;
    }
    effect.speed = kDefaultSpeed;
    effect.variant = kDefaultVariant;
    effect.colours = defaultEffectColours();
    if (!optionalByte(words, "--speed", kblight::kEffectSpeeds, effect.speed, error) ||
        !optionalByte(words, "--variant", kblight::kEffectVariants, effect.variant, error)) {
        return false;
    }
    if (const std::string* colours = words.last("--colours");
        colours &&
        !parseRgbList(*colours, "--colours", kblight::kEffectColourCount, effect.colours, error)) {
        return false;
    }
    if (const std::string* frames = words.last("--frames")) {
        std::uint64_t count = 0;
        if (!parseNumber(*frames, "--frames", kFewestFrames, kMostFrames, count, error)) {
            return false;
        }
        effect.frames = count;
    }
    return true;
}

void declarePicture(CLI::App& app, CommandWords& words) {
    positional(app, words, "SLOT");
    app.add_option("ITEMS", words.values["ITEMS"]);
    option(app, words, "--target");
    option(app, words, "--flag");
    app.add_flag("--read", words.flags["--read"]);
}
// LED=RRGGBB
bool pictureItem(const std::string& word, PictureItem& item, std::string& error) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
        error = "picture: " + quotedText(word) + " is not LED=RRGGBB";
        return false;
    }
    ZoneColour colour{};
    if (!byteIn(word.substr(0, equals), "a picture's LED", kblight::kPictureLeds, item.led,
                error) ||
        !parseRgb(word.substr(equals + 1), "a picture's RRGGBB", colour, error)) {
        return false;
    }
    item.first = kblight::redOf(colour);
    item.second = kblight::greenOf(colour);
    item.third = kblight::blueOf(colour);
    return true;
}
bool finishPicture(const CommandWords& words, Invocation& call, std::string& error) {
    PictureArguments& picture = call.picture;
    if (!present(words, "picture", "SLOT", rangeText(kblight::kPictureSlots), error) ||
        !byteIn(*words.last("SLOT"), "SLOT", kblight::kPictureSlots, picture.slot, error)) {
        return false;
    }
    picture.target = kDefaultTarget;
    picture.read = words.flag("--read");
    const std::vector<std::string>& items = words.values.at("ITEMS");
    if (items.size() > kMostPictureItems) {
        error = "picture: at most " + number(kMostPictureItems) + " LED=RRGGBB items";
        return false;
    }
    for (const std::string& word : items) {
        PictureItem item{};
        if (!pictureItem(word, item, error)) {
            return false;
        }
        picture.items.push_back(item);
    }
    if (!optionalByte(words, "--target", kblight::kPictureTargets, picture.target, error) ||
        !optionalByte(words, "--flag", kblight::kPictureFlags, picture.flag, error)) {
        return false;
    }
    if (picture.read && (!items.empty() || words.last("--target") || words.last("--flag"))) {
        error = "picture: --read takes no items, --target or --flag";
        return false;
    }
    return true;
}

void declareWelcome(CLI::App& app, CommandWords& words) {
    positional(app, words, "WHAT");
    positional(app, words, "VALUE");
}
bool finishWelcome(const CommandWords& words, Invocation& call, std::string& error) {
    WelcomeArguments& welcome = call.welcome;
    const std::string* what = words.last("WHAT");
    if (!what) {
        error = "welcome: missing colours|on|off";
        return false;
    }
    const std::string* value = words.last("VALUE");
    if (*what == "colours") {
        if (!value) {
            error = "welcome: missing RRGGBB[,RRGGBB...] (1 to " +
                    number(kblight::kWelcomeZoneCount) + " colours, 000000 to FFFFFF)";
            return false;
        }
        return parseRgbList(*value, "the welcome colours", kblight::kWelcomeZoneCount,
                            welcome.colours, error);
    }
    if (!onOff(*what, "welcome's first argument (colours, on or off)", welcome.enable, error)) {
        return false;
    }
    welcome.setup = true;
    return !value || byteIn(*value, "VALUE", kWelcomeValues, welcome.value, error);
}

void declareApply(CLI::App& app, CommandWords& words) {
    positional(app, words, "FILE");
}
bool finishApply(const CommandWords& words, Invocation& call, std::string& error) {
    if (!present(words, "apply", "FILE", "a profile: kelvkb commands, one a line", error)) {
        return false;
    }
    call.profile = *words.last("FILE");
    return true;
}

void declareReact(CLI::App& app, CommandWords& words) {
    positional(app, words, "MODE");
    for (const char* name : {"--speed", "--colour", "--direction"}) {
        option(app, words, name);
    }
    oneWord(app, words, "--input")->type_name("DEVICE");
    oneWord(app, words, "--events")->type_name("FILE");
}
bool finishReact(const CommandWords& words, Invocation& call, std::string& error) {
    ReactArguments& react = call.react;
    using namespace kblight;
    if (!present(words, "react", "MODE", reactiveModeList(), error) ||
        !byteIn(*words.last("MODE"), "MODE", kHardwareModes, react.mode, error)) {
        return false;
    }
    if (!isReactiveMode(react.mode)) {
        error = "react: MODE must be a reactive mode: " + reactiveModeList();
        return false;
    }
    if (!optionalByte(words, "--speed", kModeSpeeds, react.speed, error) ||
        !optionalByte(words, "--colour", kColourSelectors, react.colour, error) ||
        !optionalByte(words, "--direction", kReactiveDirections, react.direction, error)) {
        return false;
    }
    react.input = words.last("--input") ? *words.last("--input") : "";
    react.events = words.last("--events") ? *words.last("--events") : "";
    // The transcript of --emulate names the keys, so it plays recordings only, and a
    // recording is played nowhere else.
    if (call.emulate && react.events.empty()) {
        error = "react: --emulate reads recorded events only: give them with --events FILE";
        return false;
    }
    if (!call.emulate && !react.events.empty()) {
        error = "react: --events plays a recording against the emulated keyboard only (add "
                "--emulate)";
        return false;
    }
    if (!react.events.empty() && !react.input.empty()) {
        error = "react: --input and --events exclude each other";
        return false;
    }
    return true;
}

// Whether a line sets the lighting, and so may stand in a profile.
bool alwaysSets(const Invocation&) {
    return true;
}
bool neverSets(const Invocation&) {
    return false;
}
// brightness LEVEL, not brightness
bool setsALevel(const Invocation& call) {
    return call.level.has_value();
}
// picture SLOT ..., not picture SLOT --read
bool storesAPicture(const Invocation& call) {
    return !call.picture.read;
}

// The ranges come from the library; the wording is kelvkb's own.
std::vector<CommandDefinition> buildDefinitions() {
    using namespace kblight;
    return {
        {Command::Info, "info", "info [--json]",
         "Whether the keyboard is there, its type, firmware version, brightness and "
         "current lighting mode; --json prints one JSON object for scripts.",
         "kelvkb info\nkelvkb info --json", declareInfo, finishInfo, runInfo, neverSets,
         Runs::Once},
        {Command::Brightness, "brightness", "brightness [LEVEL]",
         "Prints the brightness, or sets it to LEVEL: " + span(kBrightnessLevels) + ".",
         "kelvkb brightness\nkelvkb brightness 40", declareBrightness, finishBrightness,
         runBrightness, setsALevel, Runs::Once},
        {Command::Mode, "mode",
         "mode MODE [--speed^N] [--brightness^N] [--colour^N] [--direction^N]",
         "Sets a hardware lighting mode: MODE " + span(kHardwareModes) + ", --speed^" +
             span(kModeSpeeds) + ", --brightness^" + span(kBrightnessLevels) + ", --colour^" +
             span(kColourSelectors) + " (a colour selector), --direction^" + span(kDirections) +
             ". Options left out keep the keyboard's current values.",
         "kelvkb mode 3\nkelvkb mode 7 --speed 2 --direction 1", declareMode, finishMode, runMode,
         alwaysSets, Runs::Once},
        {Command::Colour, "colour", "colour ZONE RRGGBB",
         "Sets one zone's colour: ZONE " + span(kCurrentZones) + " (current lighting) or " +
             span(kWelcomeZones) +
             " (welcome lighting), RRGGBB six hexadecimal digits 000000^to^FFFFFF.",
         "kelvkb colour 1 FF8000\nkelvkb colour 9 0000FF", declareColour, finishColour, runColour,
         alwaysSets, Runs::Once},
        {Command::Key, "key", "key LED on|off",
         "Switches one LED on or off: LED " + span(kKeyLeds) + ".",
         "kelvkb key 3 on\nkelvkb key 3 off", declareKey, finishKey, runKey, alwaysSets,
         Runs::Once},
        {Command::Effect, "effect",
         "effect NAME [--speed^N] [--colours^RRGGBB,...] [--variant^N] [--frames^N]",
         "Streams a software effect: NAME sweep,^bars,^rings,^rotate^or^cycle. --speed^" +
             span(kEffectSpeeds) + " (frames between two steps of the image; " +
             number(kEffectSpeeds.highest) + " holds it, default " + number(kDefaultSpeed) +
             "), --colours^1^to^" + number(kEffectColourCount) +
             " colours (fewer repeat in order; default the rainbow), --variant^" +
             span(kEffectVariants) +
             " (the sweep's direction: 0 none, 1 right, 2 left, 3 down, 4 up; default " +
             number(kDefaultVariant) + "), --frames^" + number(kFewestFrames) + "^to^" +
             number(kMostFrames) +
             " (default: until Ctrl+C, SIGTERM or SIGHUP). It then stops the effect after a "
             "whole frame.",
         "kelvkb effect sweep --variant 2\nkelvkb effect cycle --colours FF0000,0000FF",
         declareEffect, finishEffect, runEffect, alwaysSets, Runs::UntilStopped},
        {Command::Picture, "picture",
         "picture SLOT [--target^N] [--flag^N] [LED=RRGGBB^...] | picture SLOT --read",
         "Stores a user picture: SLOT " + span(kPictureSlots) + ", --target^" +
             span(kPictureTargets) + " (default " + number(kDefaultTarget) + "), --flag^" +
             span(kPictureFlags) + " (default 0), up to " + number(kMostPictureItems) +
             " items LED=RRGGBB with LED " + span(kPictureLeds) +
             "; LEDs not named stay dark. With --read prints the first " +
             number(kPictureReadBytes) + " bytes of the stored picture in hex.",
         "kelvkb picture 1 5=FF0000 6=00FF00\nkelvkb picture 1 --read", declarePicture,
         finishPicture, runPicture, storesAPicture, Runs::Once},
        {Command::Welcome, "welcome", "welcome colours RRGGBB[,RRGGBB...] | welcome on|off [VALUE]",
         "Sets the welcome lighting's colours (1 to " + number(kWelcomeZoneCount) +
             ", for welcome zones " + number(kWelcomeZones.lowest) +
             " onwards), or switches the welcome lighting on or off with VALUE " +
             span(kWelcomeValues) + " (default 0).",
         "kelvkb welcome colours FF0000,00FF00\nkelvkb welcome on", declareWelcome, finishWelcome,
         runWelcome, alwaysSets, Runs::Once},
        {Command::Off, "off", "off", "Switches the lighting off.", "kelvkb off", declareNothing,
         finishNothing, runOff, alwaysSets, Runs::Once},
        {Command::On, "on", "on",
         "Switches the lighting on again: sets the keyboard's current lighting mode anew.",
         "kelvkb on", declareNothing, finishNothing, runOn, alwaysSets, Runs::Once},
        {Command::Recovery, "recovery", "recovery", "Restores the keyboard's factory lighting.",
         "kelvkb recovery", declareNothing, finishNothing, runRecovery, alwaysSets, Runs::Once},
        {Command::Apply, "apply", "apply FILE",
         "Applies a profile: a file of kelvkb commands, one a line, without the word "
         "kelvkb; # starts a comment. Only commands that set the lighting, and an effect "
         "only last: it then runs until stopped. The whole file is checked before "
         "anything is sent; a bad line is named by its number. The profile applied is "
         "recorded for kelvkb restore: in $XDG_STATE_HOME/kelvkb (~/.local/state/kelvkb), "
         "or /var/lib/kelvkb for root and the kelvkb service; with --emulate only in "
         "$KELVKB_EMULATE_STATE_DIRECTORY.",
         "kelvkb apply ~/.config/kelvkb/evening.profile", declareApply, finishApply, nullptr,
         neverSets, Runs::Once},
        {Command::Restore, "restore", "restore",
         "Applies the last profile recorded by kelvkb apply again. The kelvkb service "
         "does it when the keyboard appears and after the system resumes from sleep.",
         "kelvkb restore", declareNothing, finishNothing, nullptr, neverSets, Runs::Once},
        {Command::React, "react",
         "react MODE [--speed^N] [--colour^N] [--direction^N] [--input^DEVICE] "
         "[--events^FILE]",
         "Lights the keys as they are typed (Linux): sets the reactive MODE " +
             reactiveModeList('^') + " (--speed^" + span(kModeSpeeds) + ", --colour^" +
             span(kColourSelectors) + ", --direction^" + span(kReactiveDirections) +
             "; options left out keep the keyboard's values, a direction 0 becomes " +
             number(kReactiveDirections.lowest) +
             "), then reads the keyboard until "
             "SIGINT, SIGTERM or SIGHUP and switches off every key still lit. It reads the "
             "built-in keyboard (an input device with the keyboard's keys that is not the "
             "lighting controller, one on the i8042 controller first), or --input^DEVICE: an event "
             "device path (/dev/input/event3, a /dev/input/by-path link) or a device name. It "
             "finds the keyboard again when it comes back after a suspend, and keeps and shows "
             "no key. With --emulate it needs --events^FILE, a recording of input events, one "
             "TYPE^CODE^VALUE a line (EV_KEY^KEY_A^1), vanish for the keyboard going and "
             "coming back, and reads no keyboard.",
         "kelvkb react 6 --direction 1\nkelvkb react 14 --input /dev/input/event3\n"
         "kelvkb --emulate react 6 --events typed.events",
         declareReact, finishReact, runReact, alwaysSets, Runs::UntilStopped},
    };
}

} // namespace

const std::vector<CommandDefinition>& commandDefinitions() {
    static const std::vector<CommandDefinition> definitions = buildDefinitions();
    return definitions;
}

const CommandDefinition& definitionOf(Command command) {
    for (const CommandDefinition& definition : commandDefinitions()) {
        if (definition.command == command) {
            return definition;
        }
    }
    return commandDefinitions().front();
}

} // namespace kelvkb
