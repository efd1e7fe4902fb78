// The effect thread of the shipped library: a Win32 thread, so that it can be suspended.
#pragma once

#include "kblight/core/EffectThread.h"

namespace kblight {

class Win32ThreadLauncher : public ThreadLauncher {
public:
    std::unique_ptr<EffectWorker> launch(std::function<int()> work) override;
};

} // namespace kblight
