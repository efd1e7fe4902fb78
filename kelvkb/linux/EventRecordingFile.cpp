#include "kelvkb/linux/EventRecordingFile.h"

#include "kelvkb/core/ArgumentValues.h"
#include "kelvkb/core/PrintableText.h"
#include "kelvkb/core/RecordedEvents.h"
#include "kelvkb/core/UserFiles.h"

#include <libevdev/libevdev.h>

#include <limits>
#include <sstream>

namespace kelvkb {

namespace {

// Decimal digits only, as on the command line: no sign, no 0x, nothing past the limit.
bool number(const std::string& word, std::uint64_t most, std::uint64_t& value) {
    std::string ignored;
    return parseNumber(word, "", 0, most, value, ignored);
}

// A value may be negative (a relative axis); its digits are read as any number's.
bool signedNumber(const std::string& word, std::int32_t& value) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::int32_t>::max();
    std::uint64_t magnitude = 0;
    if (word.rfind('-', 0) == 0) {
        if (!number(word.substr(1), kMost + 1, magnitude)) {
            return false;
        }
        value = static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (!number(word, kMost, magnitude)) {
        return false;
    }
    value = static_cast<std::int32_t>(magnitude);
    return true;
}

// A number or, failing that, a libevdev name; -1 for neither.
long typeOf(const std::string& word) {
    std::uint64_t value = 0;
    return number(word, EV_MAX, value) ? static_cast<long>(value)
                                       : libevdev_event_type_from_name(word.c_str());
}
long codeOf(unsigned type, const std::string& word) {
    std::uint64_t value = 0;
    return number(word, KEY_MAX, value) ? static_cast<long>(value)
                                        : libevdev_event_code_from_name(type, word.c_str());
}

bool eventOf(std::istringstream& words, InputEvent& event) {
    std::string type;
    std::string code;
    std::string value;
    std::string more;
    if (!(words >> type >> code >> value) || (words >> more)) {
        return false;
    }
    const long typeNumber = typeOf(type);
    const long codeNumber = typeNumber >= 0 ? codeOf(static_cast<unsigned>(typeNumber), code) : -1;
    std::int32_t valueNumber = 0;
    if (typeNumber < 0 || typeNumber > EV_MAX || codeNumber < 0 || codeNumber > KEY_MAX ||
        !signedNumber(value, valueNumber)) {
        return false;
    }
    event = {static_cast<std::uint16_t>(typeNumber), static_cast<std::uint16_t>(codeNumber),
             valueNumber};
    return true;
}

} // namespace

std::unique_ptr<KeyEventSource> readEventRecording(const std::string& path, std::string& error) {
    const std::string name = printableText(path);
    const UserFileText file = readUserFile(path);
    if (!file.text) {
        error = "--events: " + name + " " + file.fault;
        return nullptr;
    }
    std::vector<RecordedStep> steps;
    std::istringstream lines(*file.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first == "vanish") {
            steps.push_back({SourceNext::Vanished, {}});
            continue;
        }
        std::istringstream whole(line);
        InputEvent event{};
        if (!eventOf(whole, event)) {
            error = "--events: " + name + " line " + std::to_string(number) +
                    ": not an input event (TYPE CODE VALUE, or vanish)";
            return nullptr;
        }
        steps.push_back({SourceNext::Event, event});
    }
    return std::make_unique<RecordedEvents>("the recording " + name, std::move(steps));
}

} // namespace kelvkb
