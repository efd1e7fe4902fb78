#include "kelvkb/core/KeyboardInfo.h"

namespace kelvkb {

namespace {

std::string firmwareText(const KeyboardInfo& info) {
    return std::to_string(info.firmware[0]) + "." + std::to_string(info.firmware[1]) + "." +
           std::to_string(info.firmware[2]);
}

std::string n(int value) {
    return std::to_string(value);
}

} // namespace

std::string infoText(const KeyboardInfo& info) {
    if (!info.found) {
        return "keyboard: not found\n";
    }
    const LightingMode& m = info.mode;
    return "keyboard: found, type " + n(info.type) + "\nfirmware: " + firmwareText(info) +
           "\nbrightness: " + n(info.brightness) + "\nmode: " + n(m.mode) + " (speed " +
           n(m.speed) + ", brightness " + n(m.brightness) + ", colour " + n(m.colour) +
           ", direction " + n(m.direction) + ", target " + n(m.target) + ")\n";
}

std::string infoJson(const KeyboardInfo& info) {
    if (!info.found) {
        return "{\"found\":false}\n";
    }
    const LightingMode& m = info.mode;
    return "{\"found\":true,\"type\":" + n(info.type) + ",\"firmware\":[" + n(info.firmware[0]) +
           "," + n(info.firmware[1]) + "," + n(info.firmware[2]) +
           "],\"brightness\":" + n(info.brightness) + ",\"mode\":{\"target\":" + n(m.target) +
           ",\"mode\":" + n(m.mode) + ",\"speed\":" + n(m.speed) +
           ",\"brightness\":" + n(m.brightness) + ",\"colour\":" + n(m.colour) +
           ",\"direction\":" + n(m.direction) + "}}\n";
}

} // namespace kelvkb
