// The effect thread of the native build, on std::thread. A std::thread cannot be
// suspended: here the library's row hold alone keeps a "suspended" effect from streaming,
// which is what a suspension between two rows amounts to.
#pragma once

#include "kblight/core/EffectThread.h"

namespace kblight {

class StdThreadLauncher : public ThreadLauncher {
public:
    std::unique_ptr<EffectWorker> launch(std::function<int()> work) override;
};

} // namespace kblight
