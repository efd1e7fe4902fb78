#include "kelvkb/linux/EventRecordingFile.h"

#include "kelvkb/core/RecordedEvents.h"

#include <libevdev/libevdev.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvkb {

namespace {

bool number(const std::string& word, long& value) {
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 0);
    return !word.empty() && *end == '\0';
}

bool eventOf(std::istringstream& words, InputEvent& event) {
    std::string type;
    std::string code;
    std::string value;
    std::string more;
    if (!(words >> type >> code >> value) || (words >> more)) {
        return false;
    }
    long typeNumber = 0;
    if (!number(type, typeNumber)) {
        typeNumber = libevdev_event_type_from_name(type.c_str());
    }
    long codeNumber = 0;
    if (!number(code, codeNumber) && typeNumber >= 0) {
        codeNumber = libevdev_event_code_from_name(static_cast<unsigned>(typeNumber), code.c_str());
    }
    long valueNumber = 0;
    if (typeNumber < 0 || typeNumber > EV_MAX || codeNumber < 0 || codeNumber > KEY_MAX ||
        !number(value, valueNumber)) {
        return false;
    }
    event = {static_cast<std::uint16_t>(typeNumber), static_cast<std::uint16_t>(codeNumber),
             static_cast<std::int32_t>(valueNumber)};
    return true;
}

} // namespace

std::unique_ptr<KeyEventSource> readEventRecording(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "--events: cannot read " + path;
        return nullptr;
    }
    std::vector<RecordedStep> steps;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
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
            error = "--events: " + path + " line " + std::to_string(number) +
                    ": not an input event (TYPE CODE VALUE, or vanish)";
            return nullptr;
        }
        steps.push_back({SourceNext::Event, event});
    }
    return std::make_unique<RecordedEvents>("the recording " + path, std::move(steps));
}

} // namespace kelvkb
