// KELVDLL_iSetWelColor_14H: the seven welcome colours, sent only when they changed.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/EffectSuspension.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/StatusQuery.h"

#include <algorithm>

namespace kblight {

namespace {

// A type-2 keyboard takes second and third components up to this value.
constexpr std::uint8_t kType2ComponentLimit = 0xC6;
constexpr std::uint8_t kWelcomeZoneFlag = 1;
constexpr std::uint8_t kBrightnessUnknown = 255;

WelcomeColours coloursOf(const WelcomeRequest& request) {
    WelcomeColours colours{};
    for (std::size_t j = 0; j < kWelcomeZoneCount; ++j) {
        const ::ZoneColour& zone = request.zones[j];
        colours[j] = {zone.first, zone.second, zone.third};
    }
    return colours;
}

// The enabled zones, limited for a type-2 keyboard, then the welcome mode at the
// current brightness.
void sendWelcomeColours(Library& library, WelcomeRequest& request) {
    HidTransport& transport = library.transport();
    const bool limitComponents = transport.record().KeyboardType == kKeyboardType2;

    for (std::size_t j = 0; j < kWelcomeZoneCount; ++j) {
        ::ZoneColour& zone = request.zones[j];
        if (zone.enable == 0) {
            continue;
        }
        if (limitComponents) {
            zone.second = std::min(zone.second, kType2ComponentLimit);
            zone.third = std::min(zone.third, kType2ComponentLimit);
        }
        if (library.deviceReady()) {
            transport.SendCommand(
                zoneColourCommand(static_cast<std::uint8_t>(kWelcomeZones.lowest + j), zone.first,
                                  zone.second, zone.third, kWelcomeZoneFlag));
        }
    }

    const auto status = guardedStatusQuery(library);
    const std::uint8_t brightness = status ? (*status)[kStatusBrightness] : kBrightnessUnknown;
    if (library.deviceReady() && kBrightnessLevels.contains(brightness)) {
        transport.SendCommand(
            setModeCommand({kTargetWelcome, kStreamedMode, 1, brightness, 1, 1}, 0));
    }
}

} // namespace

int iSetWelColor_14H(Library& library, WelcomeRequest* request) {
    // Its only other result would be "done"; a missing request is the caller's error.
    if (request == nullptr) {
        return kNotReady;
    }
    LibraryState& state = library.state();
    if (state.WelcomeColourCache && *state.WelcomeColourCache == coloursOf(*request)) {
        return kDone;
    }
    {
        const EffectSuspension suspension(library);
        sendWelcomeColours(library, *request);
    }
    state.WelcomeColourCache = coloursOf(*request);
    return kDone;
}

} // namespace kblight
