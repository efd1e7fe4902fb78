// KELVDLL_iSetWelColor_14H's hold on a running effect: suspended for the life of the
// scope and resumed at its end, only if the suspension succeeded.
#pragma once

#include "kblight/core/Library.h"

namespace kblight {

class EffectSuspension {
public:
    explicit EffectSuspension(Library& library)
        : m_library(library), m_suspended(library.SuspendEffectThread()) {}
    ~EffectSuspension() {
        if (m_suspended) {
            m_library.ResumeEffectThread();
        }
    }
    EffectSuspension(const EffectSuspension&) = delete;
    EffectSuspension& operator=(const EffectSuspension&) = delete;

private:
    Library& m_library;
    bool m_suspended;
};

} // namespace kblight
