#include "tools/kbframes/ReceivedFrames.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/KeyFrame.h"
#include "kblight/core/ReportFraming.h"

#include <optional>

namespace kbframes {

namespace {

using kblight::kPlaneA;
using kblight::kPlaneB;
using kblight::kPlaneC;
using kblight::WireEvent;

// Where a row-data command's row sits in its feature report.
constexpr std::size_t kRowAt = kblight::kCommandAt + kblight::kRowDataRowByte;

// LED index n sits in column (n - 1) / 6, row (n - 1) % 6 counted from the bottom.
void placeLed(KeyGrid& grid, int led, const ZoneColour& colour) {
    const int column = (led - 1) / 6;
    const int row = 5 - (led - 1) % 6;
    if (column < 21) {
        grid[row][column] = colour;
    }
}

} // namespace

std::vector<KeyGrid> streamedFrames(const kblight::EmulatedController& controller) {
    std::vector<KeyGrid> frames;
    KeyGrid current{};
    int nextRow = 0;
    std::optional<int> announced;
    for (const WireEvent& e : controller.transcript()) {
        if (e.kind == WireEvent::Kind::SetFeature) {
            announced.reset();
            if (e.ok && e.bytes.size() > kRowAt &&
                e.bytes[kblight::kCommandAt] == kblight::CMD_ROW_DATA) {
                announced = e.bytes[kRowAt];
            }
            continue;
        }
        if (e.kind != WireEvent::Kind::Write || !announced) {
            continue;
        }
        const int row = *announced;
        announced.reset();
        if (!e.ok || e.transferred != e.bytes.size() ||
            e.bytes.size() < kblight::kRowReportLayout || row != nextRow) {
            nextRow = 0;
            continue;
        }
        const std::uint8_t* image = e.bytes.data() + kblight::kRowImageAt;
        for (int c = 0; c < 21; ++c) {
            current[row][c] = {1, image[kPlaneC + c], image[kPlaneB + c], image[kPlaneA + c]};
        }
        nextRow = row + 1;
        if (nextRow == 6) {
            frames.push_back(current);
            nextRow = 0;
        }
    }
    return frames;
}

KeyGrid zonePicture(const kblight::EmulatedDeviceState& device) {
    KeyGrid grid{};
    for (int c = 0; c < 21; ++c) {
        const auto& zone = device.zones[1 + c / 3];
        for (int r = 0; r < 6; ++r) {
            grid[r][c] = {1, zone[0], zone[1], zone[2]};
        }
    }
    return grid;
}

KeyGrid userPicture(const kblight::EmulatedDeviceState& device, std::size_t slot) {
    KeyGrid grid{};
    const auto& picture = device.pictures[slot];
    for (int led = 1; led <= 126; ++led) {
        const std::uint8_t* s = picture.data() + 4 * (led - 1);
        placeLed(grid, led, {1, s[1], s[2], s[3]});
    }
    return grid;
}

KeyGrid keyLightPicture(const kblight::EmulatedDeviceState& device) {
    KeyGrid grid = zonePicture(device);
    for (int led = 1; led <= 126; ++led) {
        if (device.keyLights[led] == 0xFF) {
            placeLed(grid, led, kblight::rgbColour(0xFF, 0xFF, 0xFF));
        }
    }
    return grid;
}

} // namespace kbframes
