#include "ProcessLibraryOnEmulator.h"

#include "FakeThreads.h"
#include "exports/ProcessLibrary.h"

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
