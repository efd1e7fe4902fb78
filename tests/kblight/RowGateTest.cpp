// The effect thread's look at StatusQueryBusy before a row, played on one thread: the
// pauses a standing flag costs, and when the row goes.
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace kblight::test {
namespace {

// Records each pause on the wire and runs the test's action for it.
class ScriptedSleeper : public Sleeper {
public:
    ScriptedSleeper(EmulatedController& emulator) : m_emulator(emulator) {}
    void pause(std::uint32_t milliseconds) override {
        m_emulator.sleeper().pause(milliseconds);
        ++pauses;
        if (onPause) {
            onPause(pauses);
        }
    }

    int pauses = 0;
    std::function<void(int)> onPause;

private:
    EmulatedController& m_emulator;
};

class RowGateTest : public ::testing::Test {
protected:
    RowGateTest() : sleeper(emulator), library({emulator, sleeper, threads, {}}) {}

    void SetUp() override {
        ASSERT_EQ(library.InitialDLL(), 1);
        emulator.clearTranscript();
    }

    TransportResult streamRow() {
        const std::array<std::uint8_t, 63> row{};
        return library.StreamRow(1, row.data());
    }

    // The wire of one row after the given number of 10 ms pauses.
    static std::vector<std::string> rowAfterPauses(int pauses) {
        std::vector<std::string> lines(static_cast<std::size_t>(pauses), "pause 10");
        lines.insert(lines.end(),
                     {"open write w", "set 16 00 01 00 00 00 00 E8", "write 65", "close"});
        return lines;
    }

    EmulatedController emulator;
    ScriptedSleeper sleeper;
    FakeThreads threads{[] { return std::size_t{0}; }};
    Library library;
};

TEST_F(RowGateTest, WithoutAStatusQueryTheRowGoesAtOnce) {
    EXPECT_EQ(streamRow(), TransportResult::Done);
    EXPECT_EQ(emulator.wire(), rowAfterPauses(0));
}

TEST_F(RowGateTest, AFlagLeftStandingHoldsTheRowForSixPausesOnly) {
    library.rows().beginStatusQuery();
    EXPECT_EQ(streamRow(), TransportResult::Done);
    EXPECT_EQ(emulator.wire(), rowAfterPauses(6));
}

TEST_F(RowGateTest, TheRowGoesAsSoonAsTheQueryEnds) {
    library.rows().beginStatusQuery();
    sleeper.onPause = [this](int pause) {
        if (pause == 2) {
            library.rows().endStatusQuery();
        }
    };
    EXPECT_EQ(streamRow(), TransportResult::Done);
    EXPECT_EQ(emulator.wire(), rowAfterPauses(2));
}

TEST_F(RowGateTest, AQueryBegunDuringThePausesGetsSixPausesOfItsOwn) {
    library.rows().beginStatusQuery();
    sleeper.onPause = [this](int pause) {
        if (pause == 4) {
            library.rows().endStatusQuery();
            library.rows().beginStatusQuery();
        }
    };
    EXPECT_EQ(streamRow(), TransportResult::Done);
    EXPECT_EQ(emulator.wire(), rowAfterPauses(4 + 6));
}

} // namespace
} // namespace kblight::test
