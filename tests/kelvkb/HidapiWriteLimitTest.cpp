// The hidapi backend against a wedged keyboard, whose output reports block as hid_write
// does until the system gives them up: no call waits for one longer than the write limit,
// an effect ends on it as when the keyboard goes, and the handle it holds closes once the
// system has ended the write.
#include "kelvkb/linux/HidapiClient.h"
#include "tests/kelvkb/FakeHidapi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace kelvkb {
namespace {

using kblight::test::controllerDescriptor;
using kblight::test::FakeHidapi;
using kblight::test::FakeNode;
using kblight::test::keyboardDescriptor;
using Clock = std::chrono::steady_clock;

constexpr auto kWriteLimit = std::chrono::milliseconds(1000);
// Generous, so that a loaded machine does not fail the bound; an unbounded write never
// returns at all.
constexpr auto kWriteBound = 3 * kWriteLimit;

template <class Condition> bool within(std::chrono::milliseconds limit, Condition condition) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class HidapiWedgedKeyboard : public ::testing::Test {
protected:
    HidapiWedgedKeyboard() {
        hidapi.nodes = {FakeNode{"/dev/hidraw0", 0x048D, 0xCE00, keyboardDescriptor(), false, 0},
                        FakeNode{"/dev/hidraw1", 0x048D, 0xCE00, controllerDescriptor(), true, 0}};
        client.emplace(hidapi);
    }
    void TearDown() override {
        hidapi.endStalls();
        client.reset();
        EXPECT_EQ(hidapi.openHandles, 0);
    }

    FakeHidapi hidapi;
    std::optional<HidapiClient> client;
};

int uploadPicture(LightingClient& client) {
    const PictureItem items[] = {{5, 1, 2, 3}};
    return client.Set_User_Picture(0, 0, 1, 2, items);
}

TEST_F(HidapiWedgedKeyboard, APictureUploadReturnsAfterTheWriteLimitWithATimedOutTransfer) {
    ASSERT_EQ(client->InitialDLL(), KELVKB_CONTROLLER_FOUND);
    hidapi.stallWrites();
    const auto start = Clock::now();
    EXPECT_EQ(uploadPicture(*client), KELVKB_PICTURE_NOT_WRITTEN);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, kWriteLimit - std::chrono::milliseconds(100));
    EXPECT_LT(took, kWriteBound);
    EXPECT_EQ(client->systemError(), "output report to /dev/hidraw1: Connection timed out");
    // Only the first block was tried. hidraw cannot take a write back: its handle stays
    // with the write until the system ends it, and closes then.
    EXPECT_EQ(hidapi.stalledWrites, 1);
    EXPECT_EQ(hidapi.openHandles, 1);
    hidapi.endStalls();
    EXPECT_TRUE(within(kWriteBound, [&] { return hidapi.openHandles == 0; }));
    EXPECT_EQ(uploadPicture(*client), KELVKB_DONE);
}

TEST_F(HidapiWedgedKeyboard, AStreamedEffectEndsOnItsFirstRowAsWhenTheKeyboardGoes) {
    ASSERT_EQ(client->InitialDLL(), KELVKB_CONTROLLER_FOUND);
    hidapi.stallWrites();
    ZoneColour colours[7] = {};
    colours[0] = {1, 0xFF, 0x80, 0x00};
    client->limitFrames(std::nullopt);
    const auto start = Clock::now();
    ASSERT_EQ(client->Set_Row_LED(1, 0x20, 0, colours, 1), KELVKB_DONE);
    // A wait that an effect which never ends would hold forever: stopped after the bound.
    StopSignal stop;
    std::mutex lock;
    std::condition_variable ended;
    bool over = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> held(lock);
        if (!ended.wait_for(held, kWriteBound, [&] { return over; })) {
            stop.request();
        }
    });
    const EffectEnd end = client->awaitEffect(stop);
    {
        const std::lock_guard<std::mutex> guard(lock);
        over = true;
    }
    ended.notify_all();
    watchdog.join();
    EXPECT_EQ(end, EffectEnd::DeviceFailed);
    EXPECT_LT(Clock::now() - start, kWriteBound);
    EXPECT_EQ(hidapi.stalledWrites, 1);
    EXPECT_EQ(client->systemError(), "output report to /dev/hidraw1: Connection timed out");
    // Stopping the ended effect and letting the library go take no write limit of their own.
    const auto stopping = Clock::now();
    EXPECT_EQ(client->Set_Row_LED(0, 0x20, 0, nullptr, 1), KELVKB_DONE);
    EXPECT_LT(Clock::now() - stopping, kWriteLimit);
}

} // namespace
} // namespace kelvkb
