// Initialisation, clean-up and the effect thread's handle, with a thread that never runs.
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

namespace kblight::test {
namespace {

EffectPalette somePalette() {
    EffectPalette palette{};
    palette.fill({1, 2, 3, 4});
    return palette;
}

LightingRequest* someRequest() {
    static int storage;
    return reinterpret_cast<LightingRequest*>(&storage);
}

class LibraryLifecycleTest : public LibraryFixture {};

TEST_F(LibraryLifecycleTest, WithoutTheKeyboardInitialisationFailsAndTheTypeIsZero) {
    controller().setInterfaces({otherInterface(hidPathOf("mouse"))});
    EXPECT_EQ(library().InitialDLL(), -2);
    EXPECT_EQ(library().GetMEKBTYPE(), 0);
    EXPECT_FALSE(library().deviceReady());
}

TEST_F(LibraryLifecycleTest, InitialisationResetsTheStateAndLooksForTheController) {
    LibraryState& state = library().state();
    state.LastRow = 5;
    state.CapturedRequest = someRequest();
    state.WelcomeColourCache = WelcomeColours{};

    EXPECT_EQ(library().InitialDLL(), 1);
    EXPECT_TRUE(library().deviceReady());
    EXPECT_EQ(state.LastRow, 0);
    EXPECT_EQ(state.CapturedRequest, nullptr);
    EXPECT_FALSE(state.WelcomeColourCache);
    const DeviceRecord& record = library().transport().record();
    EXPECT_EQ(record.VendorId, 0x048Du);
    EXPECT_EQ(record.ProductId, 0xCE00u);
    EXPECT_EQ(library().GetMEKBTYPE(), 2);
}

TEST_F(LibraryLifecycleTest, InitialisationEndsARunningEffectAndReleasesItsThread) {
    makeReady();
    startFakeEffectThread();
    library().state().EffectRunning = 1;

    EXPECT_EQ(library().InitialDLL(), 1);
    EXPECT_EQ(library().state().EffectRunning, 0);
    EXPECT_EQ(library().state().EffectThread, nullptr);
    EXPECT_EQ(threads.log.waits, 1);
    EXPECT_EQ(threads.log.released, 1);
}

TEST_F(LibraryLifecycleTest, DestroyReleasesTheColoursAndTheRequestButKeepsTheRest) {
    makeReady();
    LibraryState& state = library().state();
    state.EffectColours.assign(somePalette());
    state.CapturedRequest = someRequest();
    state.WelcomeColourCache = WelcomeColours{};

    EXPECT_EQ(library().DestroyDLL(), 240);
    EXPECT_FALSE(state.EffectColours.present());
    EXPECT_EQ(state.CapturedRequest, nullptr);
    EXPECT_TRUE(state.WelcomeColourCache);
    EXPECT_TRUE(library().deviceReady());
    EXPECT_EQ(threads.log.waits, 0);
}

TEST_F(LibraryLifecycleTest, StopWithoutAThreadLeavesTheRunFlag) {
    library().state().EffectRunning = 1;
    library().StopEffectThread();
    EXPECT_EQ(library().state().EffectRunning, 1);
}

TEST_F(LibraryLifecycleTest, StopClearsTheRunFlagWaitsAndReleasesTheThread) {
    startFakeEffectThread();
    library().state().EffectRunning = 1;
    library().StopEffectThread();
    EXPECT_EQ(library().state().EffectRunning, 0);
    EXPECT_EQ(threads.log.waits, 1);
    EXPECT_EQ(threads.log.released, 1);
    EXPECT_EQ(library().state().EffectThread, nullptr);
}

TEST_F(LibraryLifecycleTest, AFailedThreadStartLeavesNoThread) {
    threads.launchFails = true;
    EXPECT_FALSE(library().StartEffectThread());
    EXPECT_EQ(library().state().EffectThread, nullptr);
}

TEST_F(LibraryLifecycleTest, UnloadAtProcessEndDoesNotWaitForTheThread) {
    startFakeEffectThread();
    library().state().EffectColours.assign(somePalette());

    library().DestroyAtUnload(true);
    EXPECT_EQ(threads.log.waits, 0);
    EXPECT_EQ(threads.log.released, 1);
    EXPECT_EQ(library().state().EffectRunning, 0);
}

TEST_F(LibraryLifecycleTest, UnloadWaitsForTheEffectAndThenCleansUp) {
    startFakeEffectThread();
    library().state().EffectColours.assign(somePalette());

    library().DestroyAtUnload(false);
    EXPECT_EQ(threads.log.waits, 1);
    EXPECT_EQ(library().state().EffectThread, nullptr);
    EXPECT_FALSE(library().state().EffectColours.present());
}

TEST(EffectProcTable, ModesWithoutARoutineEndWith240AndOthersWithMinusOne) {
    struct NoHost : EffectHost {
        bool running() const override { return false; }
        std::uint8_t speed() const override { return 0; }
        std::uint8_t variant() const override { return 0; }
        std::uint8_t lastRow() const override { return 5; }
        EffectPalette colours() const override { return {}; }
        void releaseColours() override {}
        bool sendRow(std::uint8_t, const std::uint8_t*) override { return false; }
    } host;
    EffectFrameBuffers frames;
    static int calls;
    calls = 0;
    EffectTable table;
    table.set(0x22, [](EffectHost&, EffectFrameBuffers&) { ++calls; });

    for (const std::uint8_t mode : {0x20, 0x21, 0x23, 0x24, 0x25, 0x26, 0x27}) {
        EXPECT_EQ(EffectProc(mode, table, host, frames), 240) << int{mode};
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EffectProc(0x22, table, host, frames), 240);
    EXPECT_EQ(calls, 1);
    for (const std::uint8_t mode : {0x00, 0x1F, 0x28, 0x33, 0xFF}) {
        EXPECT_EQ(EffectProc(mode, table, host, frames), -1) << int{mode};
    }
}

} // namespace
} // namespace kblight::test
