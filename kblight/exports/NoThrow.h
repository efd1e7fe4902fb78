// No exception leaves an exported function: one that escapes the library's work (memory
// exhausted) becomes the export's failure code. Every export also hands the caller the
// system error of the exchange that failed during the call, or none, as its last step.
#pragma once

#include "kblight/core/HidError.h"
#include "kblight/exports/ProcessLibrary.h"

namespace kblight {

// work(library, keyHooks) on the process's library instance and key hook system.
template <class Work> int noThrow(int failure, Work&& work) noexcept {
    threadHidError() = HidError{};
    try {
        const int result = work(processLibrary(), processKeyHooks());
        processLibrary().transport().backend().publishError(threadHidError());
        return result;
    } catch (...) {
        return failure;
    }
}

} // namespace kblight
