#include "kelvkb/core/StdSleeper.h"

#include <chrono>
#include <thread>

namespace kelvkb {

void StdSleeper::pause(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace kelvkb
