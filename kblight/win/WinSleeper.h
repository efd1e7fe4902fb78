// Pauses of the shipped library.
#pragma once

#include "kblight/core/Sleeper.h"

namespace kblight {

class WinSleeper : public Sleeper {
public:
    void pause(std::uint32_t milliseconds) override;
};

} // namespace kblight
