#include "kelvkb/core/CommandLine.h"

#include "kelvkb/core/ArgumentValues.h"

#include <map>

namespace kelvkb {

namespace {

constexpr std::size_t kMostColours = 7;
constexpr std::size_t kMostPictureItems = 128;
constexpr std::uint64_t kMostFrames = 0xFFFFFFFFu;

const std::map<std::string, Command>& commandNames() {
    static const std::map<std::string, Command> names = {
        {"info", Command::Info},         {"brightness", Command::Brightness},
        {"mode", Command::Mode},         {"colour", Command::Colour},
        {"key", Command::Key},           {"effect", Command::Effect},
        {"picture", Command::Picture},   {"welcome", Command::Welcome},
        {"off", Command::Off},           {"on", Command::On},
        {"recovery", Command::Recovery}, {"react", Command::React}};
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
        if (!byte(words.take(), "LEVEL", 0, 50, level, error)) {
            return false;
        }
        call.level = level;
    }
    return words.noMore(error);
}

bool parseMode(CommandWords& words, Invocation& call, std::string& error) {
    std::string word;
    if (!words.positional("MODE", word, error) ||
        !byte(word, "MODE", 1, 52, call.mode.mode, error)) {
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
            ok = byte(value, "--speed", 0, 11, number, error);
            field = &call.mode.speed;
        } else if (name == "--brightness") {
            ok = byte(value, "--brightness", 0, 50, number, error);
            field = &call.mode.brightness;
        } else if (name == "--colour") {
            ok = byte(value, "--colour", 1, 8, number, error);
            field = &call.mode.colour;
        } else if (name == "--direction") {
            ok = byte(value, "--direction", 0, 4, number, error);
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
    if (!words.positional("ZONE", zone, error) || !byte(zone, "ZONE", 1, 15, call.zone, error)) {
        return false;
    }
    if (call.zone == 8) {
        error = "ZONE must be 1 to 7 (current lighting) or 9 to 15 (welcome lighting), not 8";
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
    return words.positional("LED", led, error) && byte(led, "LED", 0, 126, call.led, error) &&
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
            ok = byte(value, "--speed", 0, 11, effect.speed, error);
        } else if (option == "--variant") {
            ok = byte(value, "--variant", 0, 4, effect.variant, error);
        } else if (option == "--colours") {
            ok = parseRgbList(value, "--colours", kMostColours, effect.colours, error);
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
    Rgb colour{};
    if (!byte(word.substr(0, equals), "a picture's LED", 1, 128, item.led, error) ||
        !parseRgb(word.substr(equals + 1), "a picture's RRGGBB", colour, error)) {
        return false;
    }
    item.first = colour.red;
    item.second = colour.green;
    item.third = colour.blue;
    return true;
}

bool parsePicture(CommandWords& words, Invocation& call, std::string& error) {
    PictureArguments& picture = call.picture;
    std::string slot;
    if (!words.positional("SLOT", slot, error) || !byte(slot, "SLOT", 0, 4, picture.slot, error)) {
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
                error = "picture: at most 128 LED=RRGGBB items";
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
            ok = byte(value, "--target", 0, 4, picture.target, error);
        } else if (option == "--flag") {
            ok = byte(value, "--flag", 0, 1, picture.flag, error);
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
               parseRgbList(list, "the welcome colours", kMostColours, welcome.colours, error) &&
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

bool parseReact(CommandWords& words, Invocation& call, std::string& error) {
    ReactArguments& a = call.react;
    std::string word;
    if (!words.positional("MODE", word, error) || !byte(word, "MODE", 1, 52, a.mode, error)) {
        return false;
    }
    if (a.mode != 4 && a.mode != 6 && a.mode != 14 && a.mode != 17) {
        error = "react: MODE must be a reactive mode: 4, 6, 14 or 17";
        return false;
    }
    while (words.nextIsOption()) {
        std::string name;
        std::string value;
        if (!words.option(name, value, error)) {
            return false;
        }
        std::uint8_t number = 0;
        bool ok = true;
        if (name == "--speed") {
            ok = byte(value, "--speed", 0, 11, number, error);
            a.speed = number;
        } else if (name == "--colour") {
            ok = byte(value, "--colour", 1, 8, number, error);
            a.colour = number;
        } else if (name == "--direction") {
            ok = byte(value, "--direction", 1, 4, number, error);
            a.direction = number;
        } else if (name == "--input") {
            a.input = value;
        } else if (name == "--events") {
            a.events = value;
        } else {
            error = words.unknownOption(name);
            ok = false;
        }
        if (!ok) {
            return false;
        }
    }
    // The transcript of --emulate names the keys, so it plays recordings only, and a
    // recording is played nowhere else.
    if (call.emulate && a.events.empty()) {
        error = "react: --emulate reads recorded events only: give them with --events FILE";
        return false;
    }
    if (!call.emulate && !a.events.empty()) {
        error = "react: --events plays a recording against the emulated keyboard only (add "
                "--emulate)";
        return false;
    }
    if (!a.events.empty() && !a.input.empty()) {
        error = "react: --input and --events exclude each other";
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
    case Command::React:
        return parseReact(words, call, error);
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
