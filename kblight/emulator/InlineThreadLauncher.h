// A thread launcher that runs the effect thread's work inside launch(), on the caller's
// thread: an effect streams until a transfer fails, so whoever starts one bounds it with
// the emulated device's removal after a number of transfers. Tests and kbframes use it to
// see an effect's frames without a thread.
#pragma once

#include "kblight/core/EffectThread.h"

namespace kblight {

class InlineThreadLauncher : public ThreadLauncher {
public:
    std::unique_ptr<EffectWorker> launch(std::function<int()> work) override;

    int launches() const { return m_launches; }

private:
    int m_launches = 0;
};

} // namespace kblight
