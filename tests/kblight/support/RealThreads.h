// The effect threads of the build under test: std::thread natively, Win32 threads (which
// really suspend) in the Windows build.
#pragma once

#include "kblight/core/EffectThread.h"

#include <memory>

namespace kblight::test {

std::unique_ptr<ThreadLauncher> makeRealThreads();

} // namespace kblight::test
