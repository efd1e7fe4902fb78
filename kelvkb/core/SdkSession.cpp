#include "kelvkb/core/SdkSession.h"

#include "kelvkb/core/SdkControllerData.h"
#include "kelvkb/core/SdkKeyboardLayout.h"

#include <algorithm>

namespace kelvkb::sdk {

namespace {

constexpr std::size_t kModeNumbers = 13; // the 32-bit fields of a mode block up to version 5
constexpr std::size_t kMostModeColours = 7;

std::size_t ledCount() {
    return keyboardLayout().leds.size();
}

// A list block with no entries: its size, then a count of 0.
std::vector<std::uint8_t> emptyList() {
    WireWriter out;
    out.u32(4 + 2);
    out.u16(0);
    return out.take();
}

// The colour list of UpdateLEDs and UpdateZoneLEDs; false when its count runs past the
// data. Colours beyond the keyboard's LEDs are dropped.
bool readColours(WireReader& in, std::vector<RgbColour>& colours) {
    std::uint16_t count = 0;
    if (!in.u16(count) || in.left() < 4u * count) {
        return false;
    }
    colours.resize(std::min<std::size_t>(count, ledCount()));
    for (RgbColour& colour : colours) {
        in.colour(colour);
    }
    return true;
}

} // namespace

std::size_t Session::largestPacketData() {
    const std::size_t leds = 4 + 4 + 2 + 4 * ledCount();
    const std::size_t mode =
        4 + 4 + 2 + longestModeName() + 1 + 4 * kModeNumbers + 2 + 4 * kMostModeColours;
    return std::max({leds, mode, kLongestClientName});
}

bool Session::forKeyboard(const PacketHeader& header) {
    return header.device < m_controller.controllerCount();
}

bool Session::handle(const Packet& packet, std::vector<std::uint8_t>& out) {
    const PacketHeader& header = packet.header;
    WireReader in(packet.data);
    switch (header.id) {
    case RequestControllerCount: {
        WireWriter count;
        count.u32(m_controller.controllerCount());
        const auto reply = framePacket(0, RequestControllerCount, count.bytes());
        out.insert(out.end(), reply.begin(), reply.end());
        return true;
    }
    case RequestControllerData: {
        if (!forKeyboard(header)) {
            return true;
        }
        std::uint32_t asked = 0;
        const std::uint32_t version = in.u32(asked) ? std::min(asked, kNewestVersion) : 0;
        const auto reply =
            framePacket(header.device, RequestControllerData, m_controller.controllerData(version));
        out.insert(out.end(), reply.begin(), reply.end());
        return true;
    }
    case RequestProtocolVersion: {
        std::uint32_t theirs = 0;
        in.u32(theirs);
        m_version = std::min(theirs, kNewestVersion);
        WireWriter ours;
        ours.u32(kNewestVersion);
        const auto reply = framePacket(0, RequestProtocolVersion, ours.bytes());
        out.insert(out.end(), reply.begin(), reply.end());
        return true;
    }
    case SetClientName:
        m_clientName.assign(packet.data.begin(),
                            std::find(packet.data.begin(), packet.data.end(), 0));
        return true;
    case RequestProfileList:
    case RequestPluginList: {
        // Neither profiles nor plugins here; the answer says so rather than leave the
        // client waiting.
        const auto reply = framePacket(0, header.id, emptyList());
        out.insert(out.end(), reply.begin(), reply.end());
        return true;
    }
    case UpdateLeds:
        return !forKeyboard(header) || updateLeds(packet);
    case UpdateZoneLeds:
        return !forKeyboard(header) || updateZoneLeds(packet);
    case UpdateSingleLed:
        return !forKeyboard(header) || updateSingleLed(packet);
    case SetCustomMode:
        if (forKeyboard(header)) {
            m_controller.setCustomMode();
        }
        return true;
    case UpdateMode:
    case SaveMode:
        return !forKeyboard(header) || updateMode(packet);
    default:
        return true;
    }
}

bool Session::updateLeds(const Packet& packet) {
    WireReader in(packet.data);
    std::uint32_t size = 0;
    std::vector<RgbColour> colours;
    if (!in.u32(size) || !readColours(in, colours)) {
        return false;
    }
    m_controller.setColours(0, colours);
    return true;
}

bool Session::updateZoneLeds(const Packet& packet) {
    WireReader in(packet.data);
    std::uint32_t size = 0;
    std::uint32_t zone = 0;
    std::vector<RgbColour> colours;
    if (!in.u32(size) || !in.u32(zone) || !readColours(in, colours)) {
        return false;
    }
    // The keyboard's one zone holds all its LEDs.
    if (zone == 0) {
        m_controller.setColours(0, colours);
    }
    return true;
}

bool Session::updateSingleLed(const Packet& packet) {
    WireReader in(packet.data);
    std::uint32_t led = 0;
    RgbColour colour;
    if (!in.u32(led) || !in.colour(colour)) {
        return false;
    }
    if (led < ledCount()) {
        m_controller.setColours(led, {colour});
    }
    return true;
}

bool Session::updateMode(const Packet& packet) {
    WireReader in(packet.data);
    std::uint32_t size = 0;
    std::uint32_t mode = 0;
    ModeSettings settings;
    if (!in.u32(size) || !in.u32(mode) || !readModeBlock(in, m_version, settings)) {
        return false;
    }
    if (mode < modeList().size()) {
        m_controller.setMode(mode, limitedSettings(modeList()[mode], settings));
    }
    return true;
}

} // namespace kelvkb::sdk
