#include "kelvkb/core/CommandLine.h"

#include "kelvkb/core/ArgumentValues.h"

#include "kblight/core/EffectPalette.h"
#include "kblight/core/LightingRanges.h"

#include <map>

namespace kelvkb {

namespace {

using kblight::ValueRange;

// One item per picture LED.
constexpr std::size_t kMostPictureItems = kblight::kPictureLeds.highest;
constexpr std::uint64_t kMostFrames = 0xFFFFFFFFu;

const std::map<std::string, Command>& commandNames() {
    static const std::map<std::string, Command> names = {
        {"info", Command::Info},        {"brightness", Command::Brightness},
        {"mode", Command::Mode},        {"colour", Command::Colour},
        {"key", Command::Key},          {"effect", Command::Effect},
        {"picture", Command::Picture},  {"welcome", Command::Welcome},
        {"off", Command::Off},          {"on", Command::On},
        {"recovery", Command::Recovery}};
    return names;
}

// The words after the command: positional arguments and options, an option's value either
// after "=" or as the next word.
class CommandWords {
public:
    CommandWords(std::string command, std::vector<std::string> words)
        : m_command(std::move(command)), m_words(std::move(words)) {}

    bool atEnd() const { return m_next == m_words.size(); }
    bool nextIsOption() const { return !atEnd() && m_words[m_next].rfind("--", 0) == 0; }
    const std::string& peek() const { return m_words[m_next]; }

    // The next positional argument; an error naming it when there is none.
    bool positional(const char* name, std::string& word, std::string& error) {
        if (atEnd() || nextIsOption()) {
            error = m_command + ": missing " + name;
            return false;
        }
        word = m_words[m_next++];
        return true;
    }
    std::string take() { return m_words[m_next++]; }

    // Splits the next option into its name and value.
    bool option(std::string& name, std::string& value, std::string& error) {
        std::string word = m_words[m_next++];
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
            return true;
        }
        name = word;
        if (atEnd()) {
            error = m_command + ": " + name + " needs a value";
            return false;
        }
        value = m_words[m_next++];
        return true;
    }

    bool noMore(std::string& error) {
        if (atEnd()) {
            return true;
        }
        error = m_command + ": unexpected argument \"" + m_words[m_next] + "\"";
        return false;
    }

    std::string unknownOption(const std::string& name) const {
        return m_command + ": unknown option " + name + " (see kelvkb " + m_command + " --help)";
    }
    const std::string& command() const { return m_command; }

private:
    std::string m_command;
    std::vector<std::string> m_words;
    std::size_t m_next = 0;
};

bool byte(const std::string& text, const char* name, std::uint8_t low, std::uint8_t high,
          std::uint8_t& out, std::string& error) {
    std::uint64_t value = 0;
    if (!parseNumber(text, name, low, high, value, error)) {
        return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool byte(const std::string& text, const char* name, ValueRange range, std::uint8_t& out,
          std::string& error) {
    return byte(text, name, range.lowest, range.highest, out, error);
}

bool parseInfo(CommandWords& words, Invocation& call, std::string& error) {
    while (words.nextIsOption()) {
        const std::string name = words.take();
        if (name != "--json") {
            error = words.unknownOption(name);
            return false;
        }
        call.json = true;
    }
    return words.noMore(error);
}

bool parseBrightness(CommandWords& words, Invocation& call, std::string& error) {
    if (!words.atEnd() && !words.nextIsOption()) {
        std::uint8_t level = 0;
        if (!byte(words.take(), "LEVEL", kblight::kBrightnessLevels, level, error)) {
            return false;
        }
        call.level = level;
    }
    return words.noMore(error);
}

bool parseMode(CommandWords& words, Invocation& call, std::string& error) {
    std::string word;
    if (!words.positional("MODE", word, error) ||
        !byte(word, "MODE", kblight::kHardwareModes, call.mode.mode, error)) {
        return false;
    }
    while (words.nextIsOption()) {
        std::string name;
        std::string value;
        if (!words.option(name, value, error)) {
            return false;
        }
        std::uint8_t number = 0;
        std::optional<std::uint8_t>* field = nullptr;
        bool ok = false;
        if (name == "--speed") {
            ok = byte(value, "--speed", kblight::kModeSpeeds, number, error);
            field = &call.mode.speed;
        } else if (name == "--brightness") {
            ok = byte(value, "--brightness", kblight::kBrightnessLevels, number, error);
            field = &call.mode.brightness;
        } else if (name == "--colour") {
            ok = byte(value, "--colour", kblight::kColourSelectors, number, error);
            field = &call.mode.colour;
        } else if (name == "--direction") {
            ok = byte(value, "--direction", kblight::kDirections, number, error);
            field = &call.mode.direction;
        } else {
            error = words.unknownOption(name);
        }
        if (!ok) {
            return false;
        }
        *field = number;
    }
    return words.noMore(error);
}

bool parseColour(CommandWords& words, Invocation& call, std::string& error) {
    std::string zone;
    std::string colour;
    using kblight::kCurrentZones;
    using kblight::kWelcomeZones;
    if (!words.positional("ZONE", zone, error) ||
        !byte(zone, "ZONE", kCurrentZones.lowest, kWelcomeZones.highest, call.zone, error)) {
        return false;
    }
    if (!kCurrentZones.contains(call.zone) && !kWelcomeZones.contains(call.zone)) {
        error = "ZONE must be " + rangeText(kCurrentZones) + " (current lighting) or " +
                rangeText(kWelcomeZones) + " (welcome lighting), not " + std::to_string(call.zone);
        return false;
    }
    return words.positional("RRGGBB", colour, error) &&
           parseRgb(colour, "RRGGBB", call.colour, error) && words.noMore(error);
}

bool parseOnOff(const std::string& word, const char* name, bool& on, std::string& error) {
    if (word == "on" || word == "off") {
        on = word == "on";
        return true;
    }
    error = std::string(name) + " must be on or off, not \"" + word + "\"";
    return false;
}

bool parseKey(CommandWords& words, Invocation& call, std::string& error) {
    std::string led;
    std::string state;
    return words.positional("LED", led, error) &&
           byte(led, "LED", kblight::kKeyLeds, call.led, error) &&
           words.positional("on|off", state, error) &&
           parseOnOff(state, "the key's state", call.on, error) && words.noMore(error);
}

bool parseEffectName(const std::string& word, std::uint8_t& mode, std::string& error) {
    std::string known;
    for (const EffectName& effect : effectNames()) {
        if (word == effect.name) {
            mode = effect.mode;
            return true;
        }
        known += known.empty() ? "" : ", ";
        known += effect.name;
    }
    error = "effect: unknown effect \"" + word + "\" (one of " + known + ")";
    return false;
}

bool parseEffect(CommandWords& words, Invocation& call, std::string& error) {
    EffectArguments& effect = call.effect;
    std::string name;
    if (!words.positional("NAME", name, error) || !parseEffectName(name, effect.mode, error)) {
        return false;
    }
    effect.speed = 5;
    effect.variant = 1;
    effect.colours = defaultEffectColours();
    while (words.nextIsOption()) {
        std::string option;
        std::string value;
        if (!words.option(option, value, error)) {
            return false;
        }
        bool ok = false;
        if (option == "--speed") {
            ok = byte(value, "--speed", kblight::kEffectSpeeds, effect.speed, error);
        } else if (option == "--variant") {
            ok = byte(value, "--variant", kblight::kEffectVariants, effect.variant, error);
        } else if (option == "--colours") {
            ok = parseRgbList(value, "--colours", kblight::kEffectColourCount, effect.colours,
                              error);
        } else if (option == "--frames") {
            std::uint64_t frames = 0;
            ok = parseNumber(value, "--frames", 1, kMostFrames, frames, error);
            effect.frames = frames;
        } else {
            error = words.unknownOption(option);
        }
        if (!ok) {
            return false;
        }
    }
    return words.noMore(error);
}

// LED=RRGGBB
bool parsePictureItem(const std::string& word, PictureItem& item, std::string& error) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
        error = "picture: \"" + word + "\" is not LED=RRGGBB";
        return false;
    }
    ZoneColour colour{};
    if (!byte(word.substr(0, equals), "a picture's LED", kblight::kPictureLeds, item.led, error) ||
        !parseRgb(word.substr(equals + 1), "a picture's RRGGBB", colour, error)) {
        return false;
    }
    item.first = colour.first;
    item.second = colour.second;
    item.third = colour.third;
    return true;
}

bool parsePicture(CommandWords& words, Invocation& call, std::string& error) {
    PictureArguments& picture = call.picture;
    std::string slot;
    if (!words.positional("SLOT", slot, error) ||
        !byte(slot, "SLOT", kblight::kPictureSlots, picture.slot, error)) {
        return false;
    }
    picture.target = 2;
    bool stores = false;
    while (!words.atEnd()) {
        if (!words.nextIsOption()) {
            PictureItem item{};
            if (!parsePictureItem(words.take(), item, error)) {
                return false;
            }
            if (picture.items.size() == kMostPictureItems) {
                error =
                    "picture: at most " + std::to_string(kMostPictureItems) + " LED=RRGGBB items";
                return false;
            }
            picture.items.push_back(item);
            stores = true;
            continue;
        }
        if (words.peek() == "--read") {
            words.take();
            picture.read = true;
            continue;
        }
        std::string option;
        std::string value;
        if (!words.option(option, value, error)) {
            return false;
        }
        bool ok = false;
        if (option == "--target") {
            ok = byte(value, "--target", kblight::kPictureTargets, picture.target, error);
        } else if (option == "--flag") {
            ok = byte(value, "--flag", kblight::kPictureFlags, picture.flag, error);
        } else {
            error = words.unknownOption(option);
        }
        if (!ok) {
            return false;
        }
        stores = true;
    }
    if (picture.read && stores) {
        error = "picture: --read takes no items, --target or --flag";
        return false;
    }
    return true;
}

bool parseWelcome(CommandWords& words, Invocation& call, std::string& error) {
    WelcomeArguments& welcome = call.welcome;
    std::string what;
    if (!words.positional("colours|on|off", what, error)) {
        return false;
    }
    if (what == "colours") {
        std::string list;
        return words.positional("RRGGBB[,RRGGBB...]", list, error) &&
               parseRgbList(list, "the welcome colours", kblight::kWelcomeZoneCount,
                            welcome.colours, error) &&
               words.noMore(error);
    }
    if (!parseOnOff(what, "welcome's first argument (colours, on or off)", welcome.enable, error)) {
        return false;
    }
    welcome.setup = true;
    if (!words.atEnd() && !words.nextIsOption() &&
        !byte(words.take(), "VALUE", 0, 255, welcome.value, error)) {
        return false;
    }
    return words.noMore(error);
}

bool parseCommandWords(CommandWords& words, Invocation& call, std::string& error) {
    switch (*call.command) {
    case Command::Info:
        return parseInfo(words, call, error);
    case Command::Brightness:
        return parseBrightness(words, call, error);
    case Command::Mode:
        return parseMode(words, call, error);
    case Command::Colour:
        return parseColour(words, call, error);
    case Command::Key:
        return parseKey(words, call, error);
    case Command::Effect:
        return parseEffect(words, call, error);
    case Command::Picture:
        return parsePicture(words, call, error);
    case Command::Welcome:
        return parseWelcome(words, call, error);
    case Command::Off:
    case Command::On:
    case Command::Recovery:
        return words.noMore(error);
    }
    return false;
}

} // namespace

const std::vector<EffectName>& effectNames() {
    static const std::vector<EffectName> names = {
        {"sweep", 0x20}, {"bars", 0x22}, {"rings", 0x23}, {"rotate", 0x25}, {"cycle", 0x26}};
    return names;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    Invocation call;
    std::vector<std::string> rest;
    std::string commandWord;
    for (const std::string& word : arguments) {
        if (word == "--emulate") {
            call.emulate = true;
        } else if (word == "--help" || word == "-h") {
            call.help = true;
        } else if (!call.command) {
            const auto known = commandNames().find(word);
            if (known == commandNames().end()) {
                parsed.error = word.rfind("-", 0) == 0
                                   ? "unknown option " + word + " (see kelvkb --help)"
                                   : "unknown command \"" + word + "\" (see kelvkb --help)";
                return parsed;
            }
            call.command = known->second;
            commandWord = word;
        } else {
            rest.push_back(word);
        }
    }
    if (call.help) {
        parsed.invocation = call;
        return parsed;
    }
    if (!call.command) {
        parsed.error = "no command given (see kelvkb --help)";
        return parsed;
    }
    CommandWords words(commandWord, rest);
    if (parseCommandWords(words, call, parsed.error)) {
        parsed.invocation = call;
    }
    return parsed;
}

} // namespace kelvkb
