#include "display/core/FailedPictures.h"

#include <gtest/gtest.h>

namespace {

using nuv::FileStamp;

TEST(FailedPictures, RemembersAFailureOnlyForTheVersionOfTheFileThatFailed) {
    nuv::FailedPictures failed;
    const FileStamp damaged = {100, 1234};
    EXPECT_FALSE(failed.Failed(L"a.png", damaged));
    failed.Remember(L"a.png", damaged);
    EXPECT_TRUE(failed.Failed(L"a.png", damaged));
    EXPECT_FALSE(failed.Failed(L"b.png", damaged));
    for (const FileStamp& changed : {FileStamp{101, 1234}, FileStamp{100, 1235}}) {
        EXPECT_FALSE(failed.Failed(L"a.png", changed))
            << changed.size << " " << changed.lastWriteTime;
    }
    // A newer failure of the path replaces the older one.
    failed.Remember(L"a.png", {5, 6});
    EXPECT_TRUE(failed.Failed(L"a.png", {5, 6}));
    EXPECT_FALSE(failed.Failed(L"a.png", damaged));
    failed.Forget(L"a.png");
    EXPECT_FALSE(failed.Failed(L"a.png", {5, 6}));
    failed.Forget(L"never failed");
}

} // namespace
