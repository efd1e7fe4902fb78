#include "standins/nuvapi/core/ControlProtocol.h"

#include <vector>

namespace nuvapi {

namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
            ++end;
        }
        if (end > pos) {
            words.push_back(line.substr(pos, end - pos));
        }
        pos = end;
    }
    return words;
}

int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

} // namespace

std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t max) {
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = DigitValue(c, base);
        if (digit < 0 || value > (max - static_cast<unsigned>(digit)) / base) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
    }
    return value;
}

std::optional<ControlRequest> ParseControlLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    auto words = SplitWords(line);
    if (words.size() == 1 && words[0] == "ping") {
        return ControlRequest{};
    }
    if (words.size() != 3 || words[0] != "post") {
        return std::nullopt;
    }
    auto wParam = ParseNumber(words[1], UINT64_MAX);
    auto lParam = ParseNumber(words[2], UINT32_MAX);
    if (!wParam || !lParam) {
        return std::nullopt;
    }
    return ControlRequest{ControlRequest::Kind::Post, *wParam, static_cast<std::uint32_t>(*lParam)};
}

std::string FormatPostLine(std::uint64_t wParam, std::uint32_t lParam) {
    return "post " + std::to_string(wParam) + " " + std::to_string(lParam);
}

} // namespace nuvapi
