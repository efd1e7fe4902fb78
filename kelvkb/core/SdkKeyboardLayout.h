// The keyboard as one matrix zone of the protocol: the 6 x 21 frame grid the software
// effects stream (row 0 at the top), each cell the LED of the key there. The LEDs are the
// keys of the key-light table, in the order of its LED indices, one per key: a key that
// covers several cells (Space, Enter, the left Shift) is one LED that lights all of them.
#pragma once

#include "kblight/core/KeyFrame.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvkb::sdk {

// A matrix cell without a key.
constexpr std::uint32_t kNoLed = 0xFFFFFFFFu;

struct Cell {
    int row;
    int column;
};

struct KeyLed {
    std::string name;
    // The device's LED index (1 to 126) of its first cell.
    std::uint8_t ledIndex;
    std::vector<Cell> cells;
};

struct KeyboardLayout {
    std::vector<KeyLed> leds;
    // matrix[row][column]: the LED there, or kNoLed.
    std::array<std::array<std::uint32_t, kblight::kFrameColumns>, kblight::kFrameRows> matrix;
};

const KeyboardLayout& keyboardLayout();

// The cell of a device LED index (1 to 126): six per column from the left, each column
// from its bottom LED up.
Cell cellOfLedIndex(int ledIndex);

} // namespace kelvkb::sdk
