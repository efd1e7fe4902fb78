// What a running effect needs from the library: its run flag, speed and row count,
// the current colours, and the row transfer.
#pragma once

#include "kblight/core/EffectPalette.h"

#include <cstdint>

namespace kblight {

class EffectHost {
public:
    virtual ~EffectHost() = default;

    virtual bool running() const = 0;
    virtual std::uint8_t speed() const = 0;
    virtual std::uint8_t variant() const = 0;
    virtual std::uint8_t lastRow() const = 0;
    // The effect colours now; black when the library holds none.
    virtual EffectPalette colours() const = 0;
    virtual void releaseColours() = 0;
    // Streams one row; false when the transfer failed.
    virtual bool sendRow(std::uint8_t row, const std::uint8_t* bytes) = 0;
};

} // namespace kblight
