#include "kelvkb/core/SdkKeyboardLayout.h"

#include "kblight/keyhook/core/KeyLedTable.h"

namespace kelvkb::sdk {

namespace {

KeyboardLayout buildLayout() {
    KeyboardLayout layout;
    for (auto& row : layout.matrix) {
        row.fill(kNoLed);
    }
    for (std::size_t i = 0; i < kblight::KeyLedTable.size(); ++i) {
        const std::string name = kblight::KeyLedTable[i].name;
        if (name.empty()) {
            continue;
        }
        const int ledIndex = static_cast<int>(i) + 1;
        std::size_t led = 0;
        while (led < layout.leds.size() && layout.leds[led].name != name) {
            ++led;
        }
        if (led == layout.leds.size()) {
            layout.leds.push_back({name, static_cast<std::uint8_t>(ledIndex), {}});
        }
        const Cell cell = cellOfLedIndex(ledIndex);
        layout.leds[led].cells.push_back(cell);
        layout.matrix[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] =
            static_cast<std::uint32_t>(led);
    }
    return layout;
}

} // namespace

Cell cellOfLedIndex(int ledIndex) {
    const int column = (ledIndex - 1) / kblight::kFrameRows;
    const int fromBottom = (ledIndex - 1) % kblight::kFrameRows;
    return {kblight::kFrameRows - 1 - fromBottom, column};
}

const KeyboardLayout& keyboardLayout() {
    static const KeyboardLayout layout = buildLayout();
    return layout;
}

} // namespace kelvkb::sdk
