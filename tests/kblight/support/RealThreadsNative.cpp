#include "tests/kblight/support/RealThreads.h"

#include "kblight/core/StdThreadLauncher.h"

namespace kblight::test {

std::unique_ptr<ThreadLauncher> makeRealThreads() {
    return std::make_unique<StdThreadLauncher>();
}

} // namespace kblight::test
