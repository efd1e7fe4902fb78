// No exception leaves an exported function: one that escapes the library's work (memory
// exhausted) becomes the export's failure code.
#pragma once

namespace kblight {

template <class Work> int noThrow(int failure, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

} // namespace kblight
