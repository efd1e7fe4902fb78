#include "tests/kblight/support/RealThreads.h"

#include "kblight/win/Win32ThreadLauncher.h"

namespace kblight::test {

std::unique_ptr<ThreadLauncher> makeRealThreads() {
    return std::make_unique<Win32ThreadLauncher>();
}

} // namespace kblight::test
