#include "kblight/requests/core/LightingRequests.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingCommands.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/keyhook/core/KeyHookInstall.h"
#include "kblight/requests/core/RequestLimits.h"

namespace kblight {

namespace {

constexpr std::uint8_t kFirstStreamedMode = 0x20;
constexpr std::uint8_t kUserPictureMode = 0x25;
constexpr std::uint8_t kOwnColoursSelector = 1;
constexpr std::uint8_t kPresetColoursSelector = 8;
constexpr std::uint8_t kStreamedColourSelector = 1;
constexpr std::uint8_t kPictureSlot = 0;
constexpr std::uint8_t kCurrentZoneFlag = 0;
constexpr std::uint8_t kWelcomeZoneFlag = 1;
constexpr std::uint8_t kWelcomeZoneOffset = 8;

// The switch-off: target 1, mode 1, speed 1, brightness 0, colour 1, direction 1.
constexpr ModeSetting kSwitchOff{kTargetSwitchOff, 1, 1, 0, 1, 1};

void sendZone(Library& library, std::uint8_t zone, const ::ZoneColour& colour, std::uint8_t flag) {
    library.transport().SendCommand(
        zoneColourCommand(zone, colour.first, colour.second, colour.third, flag));
}

void applyStreamedMode(Library& library, LightingRequest& request) {
    if (request.target == 0 && streamedSettingInRange(request)) {
        library.transport().SendCommand(
            setModeCommand({kTargetCurrent, kStreamedMode, request.speed, request.brightness,
                            kStreamedColourSelector, request.direction},
                           low8(request.flag)));
    }
    if (request.mode == kUserPictureMode) {
        if (request.target != 0) {
            request.flag = 1;
        }
        limitPictureItems(request);
        Set_User_Picture(library, kPictureSlot, low8(request.flag), request.itemCount,
                         request.target != 0 ? kTargetWelcome : kTargetCurrent, request.items);
        return;
    }
    Set_Row_LED(library, 1, request.mode, request.speed, &request.zones[1], request.direction);
}

void applyHardwareMode(Library& library, KeyHookSystem& hooks, LightingRequest& request) {
    limitHardwareSetting(request);
    const std::uint8_t colour =
        request.ownColours != 0 ? kOwnColoursSelector : kPresetColoursSelector;
    if (isReactiveMode(request.mode) && request.direction != 0) {
        installKeyHook(library, hooks);
    }
    SET_LED_Type(library, kTargetCurrent, request.mode, request.speed, request.brightness, colour,
                 request.direction, low8(request.flag));
}

void switchOff(Library& library, std::uint8_t flag) {
    library.StopEffectThread();
    if (library.deviceReady()) {
        library.transport().SendCommand(setModeCommand(kSwitchOff, flag));
    }
}

} // namespace

int CaptureCMDBuffer(Library& library, KeyHookSystem& hooks, LightingRequest* request) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    if (request == nullptr) {
        return kRequestMissing;
    }
    library.StopEffectThread();
    library.state().CapturedRequest = request;

    for (std::uint8_t zone = 1; zone <= 15; ++zone) {
        if (zone != kWelcomeZoneOffset && request->zones[zone].enable != 0) {
            sendZone(library, zone, request->zones[zone], kCurrentZoneFlag);
        }
    }
    if (request->mode >= kFirstStreamedMode) {
        applyStreamedMode(library, *request);
    } else if (request->mode != 0) {
        applyHardwareMode(library, hooks, *request);
    }
    return kDone;
}

int Capture4ZONEBuffer(Library& library, ZoneRequest* request) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    if (request == nullptr) {
        return kRequestMissing;
    }
    library.StopEffectThread();

    if (request->target == 0) {
        for (std::uint8_t zone = 1; zone <= 7; ++zone) {
            limitZoneColour(request->zones[zone]);
            sendZone(library, zone, request->zones[zone], kCurrentZoneFlag);
        }
    } else {
        for (std::uint8_t zone = kWelcomeZoneOffset + 1; zone <= 15; ++zone) {
            if (request->zones[zone].enable != 0) {
                sendZone(library, zone, request->zones[zone], kWelcomeZoneFlag);
            }
        }
    }
    if (request->mode != 0) {
        limitHardwareSetting(*request);
        SET_LED_Type(library, kTargetCurrent, request->mode, request->speed, request->brightness,
                     request->colour, request->direction, low8(request->flag));
    }
    return kDone;
}

int SwitchLight(Library& library, KeyHookSystem& hooks, std::uint32_t on,
                LightingRequest* request) {
    if (on != 0) {
        if (request == nullptr) {
            return kSwitchRequestMissing;
        }
        CaptureCMDBuffer(library, hooks, request);
        return kDone;
    }
    // Before any capture there is no flag to repeat; the lighting goes off with flag 0.
    const LightingRequest* captured = library.state().CapturedRequest;
    switchOff(library, captured != nullptr ? low8(captured->flag) : 0);
    return kDone;
}

int SwitchLight_4Z(Library& library, std::uint32_t on, ZoneRequest* request) {
    if (on != 0) {
        if (request == nullptr) {
            return kSwitchRequestMissing;
        }
        Capture4ZONEBuffer(library, request);
        return kDone;
    }
    switchOff(library, request != nullptr ? low8(request->flag) : 0);
    return kDone;
}

} // namespace kblight
