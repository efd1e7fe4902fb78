// Draws what the keyboard shows as its grid of 6 rows by 21 columns: a strip of frames,
// each frame a grid of coloured keys, in the library's colours.
#pragma once

#include "kblight/core/ZoneColour.h"
#include "tools/kbframes/PngWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kbframes {

// One keyboard picture: cells[row][column], row 0 at the top.
using KeyGrid = std::array<std::array<ZoneColour, 21>, 6>;

// Frames side by side, wrapping after framesPerLine.
RgbImage drawStrip(const std::vector<KeyGrid>& frames, int framesPerLine);

} // namespace kbframes
