#include "app/core/IndicatorPlan.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

const PlannedIndicator kWifi = {L"C:\\images\\wlan_1.png", L"WIFI On"};
const PlannedIndicator kTouchpad = {L"C:\\images\\touchpad.png", L"TouchPad Off"};
const PlannedIndicator kPower = {L"C:\\images\\power.png", L"Power Saving On"};

using Additions = std::vector<std::pair<int, PlannedIndicator>>;

TEST(IndicatorPlan, ABurstOfAddsAndRemovesSyncsOnlyItsNetChange) {
    IndicatorPlan plan;
    plan.Add(213, kWifi);
    plan.Add(204, kTouchpad);
    IndicatorSync first = plan.TakeSync();
    EXPECT_TRUE(first.remove.empty());
    EXPECT_EQ(first.add, (Additions{{204, kTouchpad}, {213, kWifi}})) << "in ascending id";
    EXPECT_TRUE(plan.InSync());

    // The burst: Wi-Fi off and on again many times, touchpad back on, power saving on.
    for (int i = 0; i < 100; ++i) {
        plan.Remove(213);
        EXPECT_FALSE(plan.Has(213));
        plan.Add(213, kWifi);
    }
    plan.Remove(204);
    plan.Add(201, kPower);
    EXPECT_EQ(plan.Count(), 2);
    EXPECT_FALSE(plan.InSync());
    IndicatorSync burst = plan.TakeSync();
    EXPECT_EQ(burst.remove, (std::vector<int>{204}));
    EXPECT_EQ(burst.add, (Additions{{201, kPower}}));

    IndicatorSync none = plan.TakeSync();
    EXPECT_TRUE(none.remove.empty());
    EXPECT_TRUE(none.add.empty());
}

TEST(IndicatorPlan, APlannedIdKeepsItsFirstPictureUntilItIsRemoved) {
    IndicatorPlan plan;
    plan.Add(213, kWifi);
    plan.Add(213, {L"other.png", L"Other"});
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.TakeSync().add, (Additions{{213, kWifi}}));

    // Removed and added again with another picture: the bar's button is replaced, as
    // removing and adding it each time would do.
    const PlannedIndicator renamed = {L"D:\\images\\wlan_1.png", L"WIFI On"};
    plan.Remove(213);
    plan.Add(213, renamed);
    IndicatorSync sync = plan.TakeSync();
    EXPECT_EQ(sync.remove, (std::vector<int>{213}));
    EXPECT_EQ(sync.add, (Additions{{213, renamed}}));

    plan.Remove(999);
    EXPECT_TRUE(plan.InSync()) << "removing an id that is not there changes nothing";
}

} // namespace
} // namespace nuv
