#include "kelvkb/core/SdkControllerData.h"

#include "kelvkb/core/SdkKeyboardLayout.h"

namespace kelvkb::sdk {

namespace {

constexpr std::uint32_t kBrightnessVersion = 3;
constexpr std::uint32_t kSegmentsVersion = 4;
constexpr std::uint32_t kFlagsVersion = 5;
constexpr std::uint32_t kVendorVersion = 1;
constexpr std::uint32_t kMatrixHeaderBytes = 8;

void writeZone(WireWriter& out, std::uint32_t version) {
    const KeyboardLayout& layout = keyboardLayout();
    const auto leds = static_cast<std::uint32_t>(layout.leds.size());
    out.text(kZoneName);
    out.u32(static_cast<std::uint32_t>(kZoneTypeMatrix));
    out.u32(leds); // fewest
    out.u32(leds); // most
    out.u32(leds); // count
    out.u16(static_cast<std::uint16_t>(kMatrixHeaderBytes + 4 * kblight::kFramePositions));
    out.u32(kblight::kFrameRows);
    out.u32(kblight::kFrameColumns);
    for (const auto& row : layout.matrix) {
        for (const std::uint32_t led : row) {
            out.u32(led);
        }
    }
    if (version >= kSegmentsVersion) {
        out.u16(0);
    }
    if (version >= kFlagsVersion) {
        out.u32(0);
    }
}

void writeLeds(WireWriter& out) {
    const KeyboardLayout& layout = keyboardLayout();
    out.u16(static_cast<std::uint16_t>(layout.leds.size()));
    for (const KeyLed& led : layout.leds) {
        out.text(led.name);
        out.u32(led.ledIndex);
    }
}

} // namespace

void writeModeBlock(WireWriter& out, const ModeDescription& mode, const ModeSettings& settings,
                    std::uint32_t version) {
    out.text(mode.name);
    out.u32(mode.value);
    out.u32(mode.flags);
    out.u32(mode.speedMin);
    out.u32(mode.speedMax);
    if (version >= kBrightnessVersion) {
        out.u32(mode.brightnessMin);
        out.u32(mode.brightnessMax);
    }
    out.u32(mode.coloursMin);
    out.u32(mode.coloursMax);
    out.u32(settings.speed);
    if (version >= kBrightnessVersion) {
        out.u32(settings.brightness);
    }
    out.u32(settings.direction);
    out.u32(settings.colourMode);
    out.u16(static_cast<std::uint16_t>(settings.colours.size()));
    for (const RgbColour& colour : settings.colours) {
        out.colour(colour);
    }
}

bool readModeBlock(WireReader& in, std::uint32_t version, ModeSettings& settings) {
    std::string name;
    std::uint32_t ignored = 0;
    bool whole =
        in.text(name) && in.u32(ignored) && in.u32(ignored) && in.u32(ignored) && in.u32(ignored);
    if (version >= kBrightnessVersion) {
        whole = whole && in.u32(ignored) && in.u32(ignored);
    }
    whole = whole && in.u32(ignored) && in.u32(ignored) && in.u32(settings.speed);
    if (version >= kBrightnessVersion) {
        whole = whole && in.u32(settings.brightness);
    }
    std::uint16_t count = 0;
    whole = whole && in.u32(settings.direction) && in.u32(settings.colourMode) && in.u16(count);
    // The count is checked against the data before anything is made of it.
    if (!whole || in.left() < 4u * count) {
        return false;
    }
    settings.colours.resize(count);
    for (RgbColour& colour : settings.colours) {
        in.colour(colour);
    }
    return true;
}

std::vector<std::uint8_t> controllerDataBlock(const ControllerState& state, std::uint32_t version) {
    WireWriter out;
    out.u32(0); // the block's size, once known
    out.u32(static_cast<std::uint32_t>(kDeviceTypeKeyboard));
    out.text(state.name);
    if (version >= kVendorVersion) {
        out.text(state.vendor);
    }
    out.text(state.description);
    out.text(state.version);
    out.text(state.serial);
    out.text(state.location);
    const std::vector<ModeDescription>& modes = modeList();
    out.u16(static_cast<std::uint16_t>(modes.size()));
    out.u32(state.activeMode);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        writeModeBlock(out, modes[i], state.modes[i], version);
    }
    out.u16(1); // one zone
    writeZone(out, version);
    writeLeds(out);
    out.u16(static_cast<std::uint16_t>(state.colours.size()));
    for (const RgbColour& colour : state.colours) {
        out.colour(colour);
    }
    if (version >= kFlagsVersion) {
        out.u16(0); // no other LED names
        out.u32(0); // controller flags
    }
    out.patchU32(0, static_cast<std::uint32_t>(out.size()));
    return out.take();
}

} // namespace kelvkb::sdk
