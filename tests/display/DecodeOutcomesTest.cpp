#include "display/core/DecodeOutcomes.h"

#include <gtest/gtest.h>

namespace {

using nuv::FileStamp;

TEST(DecodeOutcomes, RemembersAnOutcomeOnlyForTheVersionOfTheFileThatGaveIt) {
    nuv::DecodeOutcomes outcomes;
    const FileStamp damaged = {100, 1234};
    EXPECT_EQ(outcomes.Find(L"a.png", damaged), nullptr);
    outcomes.Remember(L"a.png", damaged, std::nullopt);
    ASSERT_NE(outcomes.Find(L"a.png", damaged), nullptr);
    EXPECT_FALSE(outcomes.Find(L"a.png", damaged)->size) << "it gave no picture";
    EXPECT_EQ(outcomes.Find(L"b.png", damaged), nullptr);
    for (const FileStamp& changed : {FileStamp{101, 1234}, FileStamp{100, 1235}}) {
        EXPECT_EQ(outcomes.Find(L"a.png", changed), nullptr)
            << changed.size << " " << changed.lastWriteTime;
    }
    // The repaired file's outcome replaces the damaged one's.
    outcomes.Remember(L"a.png", {5, 6}, nuv::PictureSize{200, 100});
    const auto* repaired = outcomes.Find(L"a.png", {5, 6});
    ASSERT_NE(repaired, nullptr);
    ASSERT_TRUE(repaired->size);
    EXPECT_EQ(repaired->size->width, 200u);
    EXPECT_EQ(repaired->size->height, 100u);
    EXPECT_EQ(outcomes.Find(L"a.png", damaged), nullptr);
    outcomes.Forget(L"a.png");
    EXPECT_EQ(outcomes.Find(L"a.png", {5, 6}), nullptr);
    outcomes.Forget(L"never tried");
}

} // namespace
