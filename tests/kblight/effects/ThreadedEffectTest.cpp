// The software effects on a real thread: a std::thread streams through the emulated controller,
// whose transfers take a little time, while the client thread and the hook's thread call
// in. These run under ThreadSanitizer too.
#include "kblight/core/LightingCommands.h"
#include "kblight/core/StdThreadLauncher.h"
#include "kblight/effects/core/SetRowLed.h"
#include "kblight/requests/core/LightingRequests.h"
#include "tests/kblight/support/LightingTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace kblight::test {
namespace {

constexpr std::uint32_t kTransferMicroseconds = 50;

std::array<::ZoneColour, 7> filled(std::uint8_t value) {
    std::array<::ZoneColour, 7> c{};
    for (auto& z : c) {
        z = {1, value, value, value};
    }
    return c;
}

bool rowFilled(const RowImage& row, std::uint8_t value) {
    return std::all_of(row.begin(), row.end(), [value](std::uint8_t b) { return b == value; });
}

class ThreadedEffectTest : public ::testing::Test {
protected:
    ThreadedEffectTest() { setLatency({}); }

    void setLatency(EmulatedFaults faults) {
        faults.latencyMicroseconds = kTransferMicroseconds;
        lib.controller.setFaults(faults);
    }
    std::size_t rowCount() const { return streamedRows(lib.controller).size(); }
    bool waitForRows(std::size_t rows) {
        return waitFor([&] { return rowCount() >= rows; });
    }
    // Every row the keyboard took belongs to a whole frame: rows 0 to 5, in order.
    void expectWholeFramesOnly() const {
        const auto rows = streamedRows(lib.controller);
        EXPECT_EQ(rows.size() % kFrameRows, 0u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].row, i % kFrameRows) << "row " << i;
        }
    }

    LightingLibrary<StdThreadLauncher> lib;
};

TEST_F(ThreadedEffectTest, RunOneWhileAnotherRuns_OldStopsAfterItsFrame_NewRunsUntilStopped) {
    const auto grey = filled(0x40);
    // A frozen sweep streams SweepFrame as loaded: all 0xFF.
    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x20, 11, grey.data(), 0), 240);
    ASSERT_TRUE(waitForRows(3 * kFrameRows));

    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x26, 0, grey.data(), 0), 240);
    const std::size_t atSwitch = rowCount();
    ASSERT_TRUE(waitForRows(atSwitch + 4 * kFrameRows));
    ASSERT_EQ(Set_Row_LED(lib.library, 0, 0x26, 0, nullptr, 0), 240);

    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
    EXPECT_FALSE(lib.library.state().EffectColours.present());
    expectWholeFramesOnly();
    const auto frames = streamedFrames(lib.controller);
    EXPECT_TRUE(rowFilled(frames.front()[3], 0xFF));
    // The colours given with the new effect, though the stopped sweep gave its own up.
    EXPECT_TRUE(rowFilled(frames.back()[3], 0x40));
}

TEST_F(ThreadedEffectTest, RefusedCallWithRunZeroStillEndsTheEffectAfterItsFrame) {
    const auto grey = filled(0x40);
    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x22, 0, grey.data(), 0), 240);
    ASSERT_TRUE(waitForRows(2 * kFrameRows));

    EXPECT_EQ(Set_Row_LED(lib.library, 0, 0x22, 12, nullptr, 0), 12);

    ASSERT_NE(lib.library.state().EffectThread, nullptr);
    EXPECT_TRUE(lib.library.state().EffectThread->waitUntilFinished(5000));
    expectWholeFramesOnly();
    // The refusal left the colours and the forgotten-but-ended thread to the next stop.
    EXPECT_TRUE(lib.library.state().EffectColours.present());
    lib.library.StopEffectThread();
}

TEST_F(ThreadedEffectTest, RunningCycleTakesTheColoursOfARefusedCall) {
    const auto grey = filled(0x40);
    const auto dark = filled(0x08);
    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x26, 0, grey.data(), 0), 240);
    ASSERT_TRUE(waitForRows(2 * kFrameRows));

    EXPECT_EQ(Set_Row_LED(lib.library, 1, 0x26, 0, dark.data(), 5), 15);

    EXPECT_TRUE(waitFor([&] {
        const auto frames = streamedFrames(lib.controller);
        return !frames.empty() && rowFilled(frames.back()[0], 0x08);
    }));
    Set_Row_LED(lib.library, 0, 0, 0, nullptr, 0);
}

TEST_F(ThreadedEffectTest, EmulatedRemovalDuringAnEffectEndsTheThreadAndKeepsTheLastRows) {
    EmulatedFaults faults;
    faults.removeAfterTransfers = 5 * kTransfersPerFrame + 2 * kTransfersPerRow;
    setLatency(faults);
    const auto grey = filled(0x40);

    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x23, 0, grey.data(), 0), 240);

    ASSERT_TRUE(lib.library.state().EffectThread->waitUntilFinished(5000));
    EXPECT_EQ(lib.library.state().EffectThread->exitCode(), 240);
    const auto rows = streamedRows(lib.controller);
    ASSERT_EQ(rows.size(), 5u * kFrameRows + 2);
    const EmulatedDeviceState device = lib.controller.deviceState();
    EXPECT_TRUE(
        std::equal(device.rows[1].begin(), device.rows[1].end(), rows.back().bytes.begin()));
    EXPECT_EQ(lib.controller.openHandles(), 0);
    lib.library.StopEffectThread();
    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
}

TEST_F(ThreadedEffectTest, DestroyWhileAnEffectRunsReturnsAfterItsFrame) {
    const auto grey = filled(0x40);
    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x25, 0, grey.data(), 0), 240);
    ASSERT_TRUE(waitForRows(kFrameRows));

    EXPECT_EQ(lib.library.DestroyDLL(), 240);

    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
    EXPECT_FALSE(lib.library.state().EffectColours.present());
    expectWholeFramesOnly();
}

TEST_F(ThreadedEffectTest, ClientExportsEffectThreadAndHookCallbackAtOnce) {
    CapturingKeyHooks hooks;
    LightingRequest reactive;
    std::memset(&reactive, 0, sizeof reactive);
    reactive.mode = 6;
    reactive.direction = 2;
    ASSERT_EQ(CaptureCMDBuffer(lib.library, hooks, &reactive), 240);
    ASSERT_NE(hooks.sink, nullptr);

    const auto grey = filled(0x40);
    ASSERT_EQ(Set_Row_LED(lib.library, 1, 0x23, 0, grey.data(), 0), 240);
    // The effect streams before the others join in, however slowly its thread starts.
    ASSERT_TRUE(waitForRows(kFrameRows));

    std::atomic<bool> typing{true};
    std::thread hookThread([&] {
        const std::uint32_t keys[] = {0x20, 0x41, 0x0D, 0x26};
        for (int i = 0; typing.load(); ++i) {
            const std::uint32_t code = keys[i % 4];
            KeyEvent down{code, 0, static_cast<std::uint32_t>(i & 1), 0, 0};
            hooks.sink->onKeyEvent(KeyTransition::Down, down);
            KeyEvent up{code, 0, static_cast<std::uint32_t>(i & 1), 0, 0};
            hooks.sink->onKeyEvent(KeyTransition::Up, up);
        }
    });

    WelcomeRequest welcome;
    std::memset(&welcome, 0, sizeof welcome);
    for (int i = 0; i < 40; ++i) {
        GetBacklight(lib.library);
        Set_Color(lib.library, 1 + i % 7, i, i, i, 0);
        welcome.zones[i % 7] = {1, static_cast<std::uint8_t>(i), 0, 0};
        iSetWelColor_14H(lib.library, &welcome);
        std::uint8_t a, b, c;
        GET_Firmware_Version(lib.library, &a, &b, &c);
    }
    // A refused effect still stops the running one, while keys go on being lit.
    const auto colours = filled(0x11);
    Set_Row_LED(lib.library, 1, 0x26, 0, colours.data(), 9);
    typing.store(false);
    hookThread.join();
    EXPECT_EQ(Set_Row_LED(lib.library, 0, 0, 0, nullptr, 0), 240);

    EXPECT_EQ(lib.library.state().EffectThread, nullptr);
    EXPECT_EQ(lib.controller.openHandles(), 0);
    EXPECT_EQ(lib.controller.opens(), lib.controller.closes());
}

} // namespace
} // namespace kblight::test
