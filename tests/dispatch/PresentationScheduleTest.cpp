#include "app/core/PresentationSchedule.h"

#include <gtest/gtest.h>

#include <set>

namespace nuv {
namespace {

TEST(PresentationSchedule, PushesWhenTheQueueIsThroughOrTheOldestChangeHasWaitedLongEnough) {
    PresentationSchedule schedule;
    EXPECT_FALSE(schedule.Due(false, 0)) << "nothing to push";

    schedule.Changed(1000);
    EXPECT_TRUE(schedule.Pending());
    EXPECT_FALSE(schedule.Due(true, 1000));
    // Later changes do not push the deadline back.
    schedule.Changed(1030);
    EXPECT_FALSE(schedule.Due(true, 1000 + kMaxPresentationDelayMs - 1));
    EXPECT_TRUE(schedule.Due(true, 1000 + kMaxPresentationDelayMs));
    EXPECT_TRUE(schedule.Due(false, 1001)) << "the queue is through";

    schedule.Presented();
    EXPECT_FALSE(schedule.Pending());
    EXPECT_FALSE(schedule.Due(false, 5000));
    schedule.Changed(5000);
    EXPECT_FALSE(schedule.Due(true, 5000 + kMaxPresentationDelayMs - 1)) << "a fresh start";
}

TEST(PresentationSchedule, HandlersThatMayWaitAreTheOnesThatPauseOrActOutside) {
    const std::set<std::uint32_t> waiting = {53, 144, 145, 146, 169, 240};
    for (std::uint32_t code = 0; code <= 241; ++code) {
        EXPECT_EQ(NotificationMayWait(NotifyKind::Event, code), waiting.count(code) == 1) << code;
    }
    EXPECT_FALSE(NotificationMayWait(NotifyKind::Event, 0xFFFFFFFFu));
    EXPECT_TRUE(NotificationMayWait(NotifyKind::ReinitAudio, 0));
    EXPECT_FALSE(NotificationMayWait(NotifyKind::Ignored, 53));
}

} // namespace
} // namespace nuv
