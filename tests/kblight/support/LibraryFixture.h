// A fixture with a library instance over the emulated controller whose effect thread
// never runs; after every test it checks that no handle was left open and that the
// controller saw no protocol error.
#pragma once

#include "tests/kblight/support/FakeThreads.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kblight::test {

class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture() : threads([this] { return on.controller.transcript().size(); }), on(threads) {}

    void TearDown() override {
        EXPECT_EQ(on.controller.opens(), on.controller.closes());
        EXPECT_EQ(on.controller.openHandles(), 0);
        EXPECT_EQ(on.controller.protocolErrors(), std::vector<std::string>{});
    }

    EmulatedController& controller() { return on.controller; }
    Library& library() { return on.library; }

    // Initialised with the controller found; the transcript starts afresh.
    void makeReady() {
        ASSERT_EQ(library().InitialDLL(), 1);
        controller().clearTranscript();
    }
    // Initialised on a machine without the controller.
    void makeUnready() {
        controller().setInterfaces({});
        ASSERT_EQ(library().InitialDLL(), -2);
        controller().clearTranscript();
    }
    // Gives the library an effect thread (one that never runs).
    void startFakeEffectThread() { ASSERT_TRUE(library().StartEffectThread()); }

    std::vector<std::string> commands() const { return on.controller.sentCommands(); }
    std::vector<std::string> wire() const { return on.controller.wire(); }

    FakeThreads threads;
    LibraryOnEmulator on;
};

} // namespace kblight::test
