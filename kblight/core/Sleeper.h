// Every pause of the library goes through this, so tests can see the pauses without
// waiting for them.
#pragma once

#include <cstdint>

namespace kblight {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void pause(std::uint32_t milliseconds) = 0;
};

} // namespace kblight
