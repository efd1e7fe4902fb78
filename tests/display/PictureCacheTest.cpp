#include "display/core/PictureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nuv::FileStamp;
using nuv::PictureCache;

// A picture of width x 1 pixels: 4 bytes a pixel.
PictureCache::Picture Picture(int width, std::uint32_t colour = 0xFF102030) {
    auto picture = std::make_shared<nuv::PremultipliedPicture>();
    picture->width = width;
    picture->height = 1;
    picture->pixels.assign(static_cast<std::size_t>(width), colour);
    return picture;
}

constexpr FileStamp kStamp = {100, 1234};

TEST(PictureCache, FindsAKeptPictureOnlyForTheSameVersionOfTheFile) {
    PictureCache cache(1000);
    const auto picture = Picture(10);
    cache.Keep(L"C:\\images\\a.png", kStamp, picture);
    EXPECT_EQ(cache.Find(L"C:\\images\\a.png", kStamp), picture);
    EXPECT_EQ(cache.Find(L"C:\\images\\b.png", kStamp), nullptr);

    const FileStamp otherVersions[] = {{101, 1234}, {100, 1235}};
    for (const FileStamp& changed : otherVersions) {
        cache.Keep(L"C:\\images\\a.png", kStamp, picture);
        EXPECT_EQ(cache.Find(L"C:\\images\\a.png", changed), nullptr)
            << changed.size << " " << changed.lastWriteTime;
        // The old version is dropped at once, and stays gone when the file goes back.
        EXPECT_EQ(cache.Count(), 0u);
        EXPECT_EQ(cache.Bytes(), 0u);
        EXPECT_EQ(cache.Find(L"C:\\images\\a.png", kStamp), nullptr);
    }
}

TEST(PictureCache, ANewVersionReplacesTheOldOneAndItsBytes) {
    PictureCache cache(1000);
    cache.Keep(L"a", kStamp, Picture(10));
    const auto fixed = Picture(20);
    cache.Keep(L"a", {200, 9}, fixed);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 80u);
    EXPECT_EQ(cache.Find(L"a", {200, 9}), fixed);
    cache.Forget(L"a");
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    cache.Forget(L"never kept");
}

TEST(PictureCache, DropsTheLeastRecentlyShownBeyondItsBound) {
    // Room for three pictures of 40 bytes.
    PictureCache cache(120);
    cache.Keep(L"a", kStamp, Picture(10));
    cache.Keep(L"b", kStamp, Picture(10));
    cache.Keep(L"c", kStamp, Picture(10));
    ASSERT_NE(cache.Find(L"a", kStamp), nullptr); // a is now the most recent
    cache.Keep(L"d", kStamp, Picture(10));
    EXPECT_EQ(cache.Find(L"b", kStamp), nullptr) << "the least recently shown goes";
    EXPECT_NE(cache.Find(L"c", kStamp), nullptr);
    EXPECT_NE(cache.Find(L"a", kStamp), nullptr);
    EXPECT_NE(cache.Find(L"d", kStamp), nullptr);
    EXPECT_EQ(cache.Bytes(), 120u);

    // One large picture makes room for itself by dropping as many as it needs.
    cache.Keep(L"e", kStamp, Picture(25));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 100u);
}

TEST(PictureCache, NeverKeepsAPictureLargerThanTheBound) {
    PictureCache cache(120);
    cache.Keep(L"a", kStamp, Picture(10));
    cache.Keep(L"big", kStamp, Picture(31));
    EXPECT_EQ(cache.Find(L"big", kStamp), nullptr);
    EXPECT_NE(cache.Find(L"a", kStamp), nullptr) << "the others stay";
    // A version that grew beyond the bound takes the old version with it.
    cache.Keep(L"a", {999, 1}, Picture(40));
    EXPECT_EQ(cache.Count(), 0u);
    cache.Keep(L"nothing", kStamp, nullptr);
    EXPECT_EQ(cache.Count(), 0u);
}

TEST(PictureCache, APictureInUseOutlivesItsEntry) {
    PictureCache cache(40);
    cache.Keep(L"a", kStamp, Picture(10, 0x80402010));
    const auto shown = cache.Find(L"a", kStamp);
    cache.Keep(L"b", kStamp, Picture(10));
    ASSERT_EQ(cache.Find(L"a", kStamp), nullptr);
    EXPECT_EQ(shown->pixels.front(), 0x80402010u);
}

TEST(PremultipliedPicture, CopiesIntoABottomUpDibRowByRow) {
    nuv::PremultipliedPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4, 5, 6};
    std::vector<std::uint32_t> dib(6, 0xDEAD);
    nuv::CopyToBottomUpDib(picture, dib.data());
    EXPECT_EQ(dib, (std::vector<std::uint32_t>{4, 5, 6, 1, 2, 3}));
}

} // namespace
