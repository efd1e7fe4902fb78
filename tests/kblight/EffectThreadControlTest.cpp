// The library's control of its effect thread, with real threads: a stand-in effect streams
// rows through the emulated controller while the library stops, re-initialises, queries
// and suspends around it.
#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingCommands.h"
#include "tests/kblight/support/LightingTestKit.h"
#include "tests/kblight/support/RealThreads.h"
#include "tests/kblight/support/StreamingEffect.h"

#include <gmock/gmock.h>

namespace kblight::test {
namespace {

bool isRowEvent(const WireEvent& e) {
    return (e.kind == WireEvent::Kind::SetFeature && e.bytes.size() > 1 &&
            e.bytes[1] == CMD_ROW_DATA) ||
           e.kind == WireEvent::Kind::Write;
}

bool isCommand(const WireEvent& e, std::uint8_t code) {
    return e.kind == WireEvent::Kind::SetFeature && e.bytes.size() > 1 && e.bytes[1] == code;
}

class EffectThreadControlTest : public ::testing::Test {
protected:
    EffectThreadControlTest() : threads(makeRealThreads()), on(*threads, streamingEffects()) {
        on.controller.setRealPauses(true);
    }

    void SetUp() override { ASSERT_EQ(library().InitialDLL(), 1); }

    void TearDown() override {
        library().StopEffectThread();
        EXPECT_EQ(controller().opens(), controller().closes());
        EXPECT_EQ(controller().openHandles(), 0);
        EXPECT_EQ(controller().protocolErrors(), std::vector<std::string>{});
    }

    EmulatedController& controller() { return on.controller; }
    Library& library() { return on.library; }
    std::size_t rows() const { return on.controller.deviceState().rowsReceived; }

    void startEffect(std::uint8_t mode) {
        library().state().EffectMode = mode;
        library().state().LastRow = 5;
        library().state().EffectRunning = 1;
        ASSERT_TRUE(library().StartEffectThread());
    }

    // Streaming, with at least two frames on the wire.
    void startStreaming() {
        startEffect(kStreamingMode);
        ASSERT_TRUE(waitFor([this] { return rows() >= 12; }));
    }

    std::unique_ptr<ThreadLauncher> threads;
    LibraryOnEmulator on;
};

TEST_F(EffectThreadControlTest, ModesThatRunNothingEndAtOnceWith240) {
    for (const std::uint8_t mode : {0x21, 0x24, 0x27}) {
        startEffect(mode);
        library().state().EffectThread->wait();
        EXPECT_EQ(library().state().EffectThread->exitCode(), 240) << int{mode};
        library().StopEffectThread();
    }
    EXPECT_EQ(rows(), 0u);
}

TEST_F(EffectThreadControlTest, AnInvalidModeEndsAtOnceWithMinusOne) {
    for (const std::uint8_t mode : {0x00, 0x1F, 0x28}) {
        startEffect(mode);
        library().state().EffectThread->wait();
        EXPECT_EQ(library().state().EffectThread->exitCode(), -1) << int{mode};
        library().StopEffectThread();
    }
    EXPECT_EQ(rows(), 0u);
}

TEST_F(EffectThreadControlTest, StoppingLetsTheEffectFinishItsFrame) {
    startStreaming();
    library().StopEffectThread();
    EXPECT_EQ(library().state().EffectThread, nullptr);
    const std::size_t streamed = rows();
    EXPECT_EQ(streamed % 6, 0u);
    EXPECT_EQ(library().state().EffectThread, nullptr);
    EXPECT_EQ(rows(), streamed);
}

TEST_F(EffectThreadControlTest, InitialisationWhileAnEffectRunsEndsItAfterItsFrame) {
    startStreaming();
    EXPECT_EQ(library().InitialDLL(), 1);
    EXPECT_EQ(library().state().EffectThread, nullptr);
    const std::size_t streamed = rows();
    EXPECT_EQ(streamed % 6, 0u);
    library().StopEffectThread();
    EXPECT_EQ(rows(), streamed);
}

TEST_F(EffectThreadControlTest, DestroyWhileAnEffectRunsReturnsAfterItsFrame) {
    startStreaming();
    library().state().EffectColours.assign(EffectPalette{});
    EXPECT_EQ(library().DestroyDLL(), 240);
    EXPECT_EQ(rows() % 6, 0u);
    EXPECT_FALSE(library().state().EffectColours.present());
}

TEST_F(EffectThreadControlTest, AFailedRowEndsTheThreadWhichKeepsItsHandleUntilStopped) {
    startStreaming();
    EmulatedFaults faults;
    faults.removeAfterTransfers = 0;
    controller().setFaults(faults);

    ASSERT_NE(library().state().EffectThread, nullptr);
    EXPECT_TRUE(library().state().EffectThread->waitUntilFinished(5000));
    EXPECT_NE(library().state().EffectThread, nullptr);
    EXPECT_EQ(library().state().EffectRunning, 1);
    library().StopEffectThread();
    EXPECT_EQ(library().state().EffectThread, nullptr);
}

TEST_F(EffectThreadControlTest, NoRowFallsBetweenAStatusCommandAndItsReply) {
    // Transfers that take time keep rows under way when a query begins.
    EmulatedFaults slow;
    slow.latencyMicroseconds = 200;
    controller().setFaults(slow);
    startStreaming();
    for (int query = 0; query < 200; ++query) {
        ASSERT_EQ(GetBacklight(library()), 25) << "query " << query;
    }
    const std::size_t before = rows();
    ASSERT_TRUE(waitFor([&] { return rows() > before; }));
    library().StopEffectThread();

    const auto transcript = controller().transcript();
    int queries = 0;
    for (std::size_t i = 0; i < transcript.size(); ++i) {
        if (!isCommand(transcript[i], CMD_QUERY_STATUS)) {
            continue;
        }
        ++queries;
        for (std::size_t j = i + 1;
             j < transcript.size() && transcript[j].kind != WireEvent::Kind::GetFeature; ++j) {
            ASSERT_FALSE(isRowEvent(transcript[j])) << "row inside status query " << queries;
        }
    }
    EXPECT_EQ(queries, 200);
}

TEST_F(EffectThreadControlTest, WelcomeColoursAreSentWhileTheEffectIsSuspended) {
    startStreaming();
    WelcomeRequest request{};
    for (auto& zone : request.zones) {
        zone = {1, 0x20, 0x40, 0x60};
    }
    const std::size_t start = controller().transcript().size();
    EXPECT_EQ(iSetWelColor_14H(library(), &request), 240);
    const std::size_t end = controller().transcript().size();

    // The effect goes on afterwards.
    const std::size_t before = rows();
    ASSERT_TRUE(waitFor([&] { return rows() > before; }));
    library().StopEffectThread();

    const auto transcript = controller().transcript();
    std::size_t first = end;
    std::size_t last = start;
    for (std::size_t i = start; i < end; ++i) {
        if (isCommand(transcript[i], CMD_SET_ZONE_COLOUR) ||
            isCommand(transcript[i], CMD_SET_MODE) || isCommand(transcript[i], CMD_QUERY_STATUS)) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last);
    EXPECT_EQ(describe(transcript[last]), "set 08 03 33 01 19 01 01 00");
    for (std::size_t i = first; i <= last; ++i) {
        EXPECT_FALSE(isRowEvent(transcript[i])) << "row at " << i << " inside the welcome colours";
    }
}

} // namespace
} // namespace kblight::test
