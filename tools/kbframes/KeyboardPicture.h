// Draws what the keyboard shows as its grid of 6 rows by 21 columns: a strip of frames,
// each frame a grid of coloured keys. Components are shown in the caller's order as red,
// green and blue.
#pragma once

#include "tools/kbframes/PngWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kbframes {

struct KeyColour {
    std::uint8_t first = 0, second = 0, third = 0;
};

// One keyboard picture: cells[row][column], row 0 at the top.
using KeyGrid = std::array<std::array<KeyColour, 21>, 6>;

// Frames side by side, wrapping after framesPerLine.
RgbImage drawStrip(const std::vector<KeyGrid>& frames, int framesPerLine);

} // namespace kbframes
