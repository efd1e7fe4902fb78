#include "kelvkb/core/DirectFrame.h"

#include "kelvkb/core/SdkKeyboardLayout.h"

#include "kblight/core/ZoneColour.h"

namespace kelvkb::sdk {

kblight::KeyFrame composeFrame(const std::vector<RgbColour>& colours) {
    kblight::KeyFrame frame = kblight::filledFrame(0);
    const KeyboardLayout& layout = keyboardLayout();
    for (std::size_t led = 0; led < layout.leds.size() && led < colours.size(); ++led) {
        const RgbColour& c = colours[led];
        for (const Cell& cell : layout.leds[led].cells) {
            kblight::paintCell(frame, cell.row, cell.column,
                               kblight::rgbColour(c.red, c.green, c.blue));
        }
    }
    return frame;
}

std::vector<PictureItem> composePicture(const std::vector<RgbColour>& colours) {
    std::vector<PictureItem> items;
    const KeyboardLayout& layout = keyboardLayout();
    for (std::size_t led = 0; led < layout.leds.size() && led < colours.size(); ++led) {
        const RgbColour& c = colours[led];
        for (const Cell& cell : layout.leds[led].cells) {
            const int ledIndex =
                cell.column * kblight::kFrameRows + (kblight::kFrameRows - 1 - cell.row) + 1;
            items.push_back({static_cast<std::uint8_t>(ledIndex), c.red, c.green, c.blue});
        }
    }
    return items;
}

} // namespace kelvkb::sdk
