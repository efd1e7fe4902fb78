#include "app/core/PresentationSchedule.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace nuv
