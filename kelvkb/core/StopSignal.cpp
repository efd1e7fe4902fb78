#include "kelvkb/core/StopSignal.h"

#include <chrono>
#include <thread>

namespace kelvkb {

namespace {
constexpr std::chrono::milliseconds kLookInterval{10};
}

bool StopSignal::waitUntil(const std::function<bool()>& done) const {
    while (!requested()) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    return false;
}

} // namespace kelvkb
