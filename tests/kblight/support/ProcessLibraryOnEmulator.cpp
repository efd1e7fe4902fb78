#include "tests/kblight/support/ProcessLibraryOnEmulator.h"

#include "kblight/exports/ProcessLibrary.h"
#include "tests/kblight/support/FakeThreads.h"

namespace kblight {

namespace test {
EmulatedController& processController() {
    static EmulatedController controller;
    return controller;
}
} // namespace test

Library& processLibrary() {
    static test::FakeThreads threads([] { return std::size_t{0}; });
    static Library library(
        {test::processController(), test::processController().sleeper(), threads, {}});
    return library;
}

} // namespace kblight
