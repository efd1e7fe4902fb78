#include "tests/kblight/support/ProcessLibraryOnEmulator.h"

#include "kblight/effects/core/SoftwareEffects.h"
#include "kblight/exports/ProcessLibrary.h"

namespace kblight {

namespace test {
EmulatedController& processController() {
    static EmulatedController controller;
    return controller;
}

CapturingKeyHooks& processHooks() {
    static CapturingKeyHooks hooks;
    return hooks;
}
} // namespace test

Library& processLibrary() {
    static InlineThreadLauncher threads;
    static Library library({test::processController(), test::processController().sleeper(), threads,
                            softwareEffectTable()});
    return library;
}

KeyHookSystem& processKeyHooks() {
    return test::processHooks();
}

} // namespace kblight
