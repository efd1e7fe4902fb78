// KELVDLL_Set_Color, KELVDLL_Get_Color and KELVDLL_Set_key_Color.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"

namespace kblight {

namespace {

constexpr std::uint8_t kLedOff = 0x00;
constexpr std::uint8_t kLedOn = 0xFF;

// Reply to CMD_GET_ZONE_COLOUR: byte 0 the code, byte 2 the zone, bytes 3 to 5 the colour.
constexpr std::size_t kReplyZone = 2;
constexpr std::size_t kReplyColour = 3;

} // namespace

int Set_Color(Library& library, std::uint32_t zone, std::uint32_t first, std::uint32_t second,
              std::uint32_t third, std::uint32_t flag) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    if (!kSetColourZones.contains(low8(zone))) {
        return kZoneOutOfRange;
    }
    const LightCommand command =
        zoneColourCommand(low8(zone), low8(first), low8(second), low8(third), low8(flag));
    return exportResult(library.transport().SendCommand(command), kSendFailed);
}

int Get_Color(Library& library, std::uint32_t zone, std::uint8_t* first, std::uint8_t* second,
              std::uint8_t* third) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    const std::uint8_t wanted = low8(zone);
    if (!kGetColourZones.contains(wanted)) {
        return kZoneOutOfRange;
    }
    if (first == nullptr || second == nullptr || third == nullptr) {
        return kOutputMissing;
    }
    HidTransport& transport = library.transport();
    if (transport.SendCommand(zoneColourQueryCommand(wanted)) != TransportResult::Done) {
        return kColourSendFailed;
    }
    CommandReply reply{};
    if (transport.ReadCommandReply(reply) != TransportResult::Done) {
        return kColourReplyUnread;
    }
    if (reply[0] != CMD_GET_ZONE_COLOUR || reply[kReplyZone] != wanted) {
        return kColourReplyMismatch;
    }
    *first = reply[kReplyColour];
    *second = reply[kReplyColour + 1];
    *third = reply[kReplyColour + 2];
    return kDone;
}

int Set_key_Color(Library& library, std::uint32_t led, std::uint32_t state) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    const std::uint8_t index = low8(led);
    const std::uint8_t light = low8(state);
    if (!kKeyLeds.contains(index) || (light != kLedOff && light != kLedOn)) {
        return kArgumentOutOfRange;
    }
    return exportResult(library.transport().SendCommand(keyLightCommand(index, light)),
                        kSingleSendFailed);
}

} // namespace kblight
