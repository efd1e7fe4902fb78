// The library's pauses as real waits of the calling thread.
#pragma once

#include "kblight/core/Sleeper.h"

namespace kelvkb {

class StdSleeper : public kblight::Sleeper {
public:
    void pause(std::uint32_t milliseconds) override;
};

} // namespace kelvkb
