#include "kblight/core/EffectColourStore.h"

namespace kblight {

void EffectColourStore::assign(const EffectPalette& colours) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_colours = colours;
}

void EffectColourStore::release() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_colours.reset();
}

bool EffectColourStore::present() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_colours.has_value();
}

std::optional<EffectPalette> EffectColourStore::get() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_colours;
}

} // namespace kblight
