#include "kelvkb/core/ArgumentValues.h"

#include "kelvkb/core/PrintableText.h"

namespace kelvkb {

namespace {

std::string rangeText(const char* name, std::uint64_t low, std::uint64_t high) {
    return std::string(name) + " must be " + std::to_string(low) + " to " + std::to_string(high);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string rangeText(kblight::ValueRange range) {
    return std::to_string(range.lowest) + " to " + std::to_string(range.highest);
}

bool parseNumber(const std::string& text, const char* name, std::uint64_t low, std::uint64_t high,
                 std::uint64_t& value, std::string& error) {
    constexpr std::size_t kMostDigits = 19; // below 2^64 without overflow
    bool digits = !text.empty() && text.size() <= kMostDigits;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!digits || number < low || number > high) {
        error = rangeText(name, low, high) + ", not " + quotedText(text);
        return false;
    }
    value = number;
    return true;
}

bool parseRgb(const std::string& text, const char* name, ZoneColour& colour, std::string& error) {
    std::uint8_t parts[3] = {};
    bool ok = text.size() == 6;
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        ok = high >= 0 && low >= 0;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (!ok) {
        error = std::string(name) + " must be six hexadecimal digits RRGGBB (000000 to FFFFFF), " +
                "not " + quotedText(text);
        return false;
    }
    colour = kblight::rgbColour(parts[0], parts[1], parts[2]);
    return true;
}

bool parseRgbList(const std::string& text, const char* name, std::size_t most,
                  std::vector<ZoneColour>& colours, std::string& error) {
    std::vector<ZoneColour> list;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        ZoneColour colour{};
        if (!parseRgb(text.substr(start, comma - start), name, colour, error)) {
            return false;
        }
        list.push_back(colour);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (list.size() > most) {
        error = std::string(name) + ": 1 to " + std::to_string(most) + " colours, not " +
                std::to_string(list.size());
        return false;
    }
    colours = list;
    return true;
}

std::vector<ZoneColour> defaultEffectColours() {
    using kblight::rgbColour;
    return {rgbColour(0xFF, 0x00, 0x00), rgbColour(0xFF, 0x80, 0x00), rgbColour(0xFF, 0xFF, 0x00),
            rgbColour(0x00, 0xFF, 0x00), rgbColour(0x00, 0xFF, 0xFF), rgbColour(0x00, 0x00, 0xFF),
            rgbColour(0x80, 0x00, 0xFF)};
}

} // namespace kelvkb
