// A library instance over the emulated controller, and a fixture that checks after every
// test that no handle was left open and that the controller saw no protocol error.
#pragma once

#include "kblight/core/Library.h"
#include "kblight/emulator/EmulatedController.h"
#include "tests/kblight/support/FakeThreads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kblight::test {

struct LibraryOnEmulator {
    LibraryOnEmulator(ThreadLauncher& threads, const EffectTable& effects = {})
        : library({emulator, emulator.sleeper(), threads, effects}) {}

    EmulatedController emulator;
    Library library;
};

class EmulatedLibraryTest : public ::testing::Test {
protected:
    EmulatedLibraryTest()
        : threads([this] { return on.emulator.transcript().size(); }), on(threads) {}

    void TearDown() override {
        EXPECT_EQ(on.emulator.opens(), on.emulator.closes());
        EXPECT_EQ(on.emulator.openHandles(), 0);
        EXPECT_EQ(on.emulator.protocolErrors(), std::vector<std::string>{});
    }

    EmulatedController& emulator() { return on.emulator; }
    Library& library() { return on.library; }

    // Initialised with the controller found; the transcript starts afresh.
    void makeReady() {
        ASSERT_EQ(library().InitialDLL(), 1);
        emulator().clearTranscript();
    }
    // Initialised on a machine without the controller.
    void makeUnready() {
        emulator().setInterfaces({});
        ASSERT_EQ(library().InitialDLL(), -2);
        emulator().clearTranscript();
    }
    // Gives the library an effect thread (one that never runs).
    void startFakeEffectThread() { ASSERT_TRUE(library().StartEffectThread()); }

    std::vector<std::string> commands() const { return on.emulator.sentCommands(); }
    std::vector<std::string> wire() const { return on.emulator.wire(); }

    FakeThreads threads;
    LibraryOnEmulator on;
};

} // namespace kblight::test
