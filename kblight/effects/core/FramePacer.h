// Counts frames between two image steps: the image steps once every speed + 1 frames,
// and never at speed 11.
#pragma once

#include "kblight/core/LightingRanges.h"

#include <cstdint>

namespace kblight {

constexpr std::uint8_t kFrozenSpeed = kEffectSpeeds.highest;

class FramePacer {
public:
    explicit FramePacer(std::uint8_t speed) : m_countdown(speed) {}

    // Called once per frame with the current speed; true when the image steps now.
    bool tick(std::uint8_t speed) {
        if (m_countdown != 0) {
            --m_countdown;
            return false;
        }
        m_countdown = speed;
        return speed != kFrozenSpeed;
    }

private:
    std::uint8_t m_countdown;
};

} // namespace kblight
