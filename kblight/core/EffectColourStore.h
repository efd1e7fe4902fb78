// EffectColours: the seven colours the software effects paint with, or none. The client
// thread copies new colours in place while an effect may be reading them, so every access
// takes the store's lock and an effect never sees a released or half-written block.
#pragma once

#include "kblight/core/EffectPalette.h"

#include <mutex>
#include <optional>

namespace kblight {

class EffectColourStore {
public:
    // Copies the colours in place, creating the block when there is none.
    void assign(const EffectPalette& colours);
    void release();
    bool present() const;
    // The colours now; none when released.
    std::optional<EffectPalette> get() const;

private:
    mutable std::mutex m_lock;
    std::optional<EffectPalette> m_colours;
};

} // namespace kblight
