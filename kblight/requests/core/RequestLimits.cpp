#include "kblight/requests/core/RequestLimits.h"

#include "kblight/core/LightingRanges.h"

#include <algorithm>
#include <cstdint>

namespace kblight {

namespace {

constexpr std::uint8_t kDirectionFallback = 1;
constexpr std::uint8_t kHighestItems = 127;
constexpr std::uint8_t kHighestZoneComponent = 198;

void limitSetting(std::uint8_t& direction, std::uint8_t& speed, std::uint8_t& brightness) {
    if (!kDirections.contains(direction)) {
        direction = kDirectionFallback;
    }
    speed = std::min(speed, kModeSpeeds.highest);
    brightness = std::min(brightness, kBrightnessLevels.highest);
}

} // namespace

void limitHardwareSetting(LightingRequest& request) {
    limitSetting(request.direction, request.speed, request.brightness);
}

void limitHardwareSetting(ZoneRequest& request) {
    limitSetting(request.direction, request.speed, request.brightness);
}

bool streamedSettingInRange(const LightingRequest& request) {
    return kModeSpeeds.contains(request.speed) && kBrightnessLevels.contains(request.brightness) &&
           kDirections.contains(request.direction);
}

void limitPictureItems(LightingRequest& request) {
    request.itemCount = std::min(request.itemCount, kHighestItems);
}

void limitZoneColour(::ZoneColour& zone) {
    if (zone.enable != 0) {
        zone.second = std::min(zone.second, kHighestZoneComponent);
    }
    zone.third = std::min(zone.third, kHighestZoneComponent);
}

} // namespace kblight
