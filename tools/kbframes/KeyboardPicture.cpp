#include "tools/kbframes/KeyboardPicture.h"

#include <algorithm>

namespace kbframes {

namespace {
constexpr int kKey = 14;             // pixels per key
constexpr int kGap = 2;              // between keys
constexpr int kMargin = 12;          // around each frame
constexpr std::uint8_t kCase = 0x30; // the keyboard's case between the keys

constexpr int frameWidth() {
    return 21 * (kKey + kGap) + kGap;
}
constexpr int frameHeight() {
    return 6 * (kKey + kGap) + kGap;
}

void drawFrame(RgbImage& image, int left, int top, const KeyGrid& grid) {
    for (int y = 0; y < frameHeight(); ++y) {
        for (int x = 0; x < frameWidth(); ++x) {
            image.set(left + x, top + y, kCase, kCase, kCase);
        }
    }
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 21; ++c) {
            const ZoneColour& k = grid[r][c];
            const int x0 = left + kGap + c * (kKey + kGap);
            const int y0 = top + kGap + r * (kKey + kGap);
            for (int y = 0; y < kKey; ++y) {
                for (int x = 0; x < kKey; ++x) {
                    image.set(x0 + x, y0 + y, kblight::redOf(k), kblight::greenOf(k),
                              kblight::blueOf(k));
                }
            }
        }
    }
}
} // namespace

RgbImage drawStrip(const std::vector<KeyGrid>& frames, int framesPerLine) {
    const int count = static_cast<int>(frames.size());
    const int columns = std::max(1, std::min(framesPerLine, count));
    const int lines = std::max(1, (count + columns - 1) / columns);
    RgbImage image(kMargin + columns * (frameWidth() + kMargin),
                   kMargin + lines * (frameHeight() + kMargin), 0x18);
    for (int i = 0; i < count; ++i) {
        drawFrame(image, kMargin + (i % columns) * (frameWidth() + kMargin),
                  kMargin + (i / columns) * (frameHeight() + kMargin), frames[i]);
    }
    return image;
}

} // namespace kbframes
