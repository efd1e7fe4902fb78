// The controller data block of the protocol, as each version asks for it (vendor from
// version 1, the modes' brightness from 3, zone segments from 4, zone and controller
// flags and the LEDs' other names from 5), and the mode block clients send back.
#pragma once

#include "kelvkb/core/SdkModes.h"
#include "kelvkb/core/SdkWire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb::sdk {

constexpr std::int32_t kDeviceTypeKeyboard = 5;
constexpr std::int32_t kZoneTypeMatrix = 2;
constexpr char kZoneName[] = "Keyboard";

struct ControllerState {
    std::string name;
    std::string vendor;
    std::string description;
    std::string version;
    std::string serial;
    std::string location;
    std::uint32_t activeMode = 0;
    // One for each mode of modeList().
    std::vector<ModeSettings> modes;
    // One for each LED of keyboardLayout().
    std::vector<RgbColour> colours;
};

std::vector<std::uint8_t> controllerDataBlock(const ControllerState& state, std::uint32_t version);

void writeModeBlock(WireWriter& out, const ModeDescription& mode, const ModeSettings& settings,
                    std::uint32_t version);

// A mode block as a client sends it in UpdateMode and SaveMode; false when it runs past
// the data. Only what a client may change is kept.
bool readModeBlock(WireReader& in, std::uint32_t version, ModeSettings& settings);

} // namespace kelvkb::sdk
