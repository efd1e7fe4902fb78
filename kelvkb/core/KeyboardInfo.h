// What kelvkb info reports, as text for people and as one JSON object for scripts.
#pragma once

#include <cstdint>
#include <string>

namespace kelvkb {

struct LightingMode {
    std::uint8_t target = 0;
    std::uint8_t mode = 0;
    std::uint8_t speed = 0;
    std::uint8_t brightness = 0;
    std::uint8_t colour = 0;
    std::uint8_t direction = 0;
};

struct KeyboardInfo {
    bool found = false;
    // The rest only when found.
    int type = 0;
    std::uint8_t firmware[3] = {};
    int brightness = 0;
    LightingMode mode;
};

std::string infoText(const KeyboardInfo& info);
std::string infoJson(const KeyboardInfo& info);

} // namespace kelvkb
