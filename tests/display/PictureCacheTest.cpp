#include "display/core/PictureCache.h"

#include <gtest/gtest.h>

#include <optional>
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
constexpr std::uint64_t kIdleMs = 30000;

// The kept paths, most recently shown first, as "c b a".
std::string Kept(const PictureCache& cache) {
    std::string kept;
    for (const std::wstring& path : cache.Order()) {
        kept += (kept.empty() ? "" : " ") + std::string(path.begin(), path.end());
    }
    return kept;
}

// One step of the popup's life as the cache sees it, at a time in milliseconds.
struct Step {
    enum Kind {
        Show, // the store shows the path: found, or decoded and kept
        Miss, // the path gives no picture: looked up, nothing kept
        Hide,
        Clock, // the release timer, or any later look at the clock
    } kind;
    std::uint64_t at;
    const wchar_t* path = L"";
    int width = 10; // a picture of width x 1: 4 bytes a pixel
};

TEST(PictureCache, KeepsTheMostRecentlyShownWithinItsBoundAndReleasesThemWhenIdle) {
    using K = Step::Kind;
    // Room for three pictures of 40 bytes; given back 30 s after a hide.
    const struct {
        Step step;
        const char* kept;
    } steps[] = {
        {{K::Show, 0, L"a"}, "a"},
        {{K::Show, 100, L"b"}, "b a"},
        {{K::Show, 200, L"c"}, "c b a"},
        {{K::Show, 300, L"a"}, "a c b"},   // shown again: the most recent
        {{K::Show, 400, L"d"}, "d a c"},   // b is the least recently shown
        {{K::Show, 500, L"e", 20}, "e d"}, // 80 bytes take the room of two
        {{K::Clock, 40000}, "e d"},        // shown and never hidden: all stays
        {{K::Hide, 40000}, "e d"},
        {{K::Clock, 69999}, "e d"}, // hidden one millisecond short of 30 s
        {{K::Clock, 70000}, ""},    // then all is given back
        {{K::Show, 80000, L"a"}, "a"},
        {{K::Hide, 82500}, "a"},
        {{K::Show, 90000, L"a"}, "a"}, // a run of presses goes on
        {{K::Hide, 92500}, "a"},
        {{K::Clock, 112500}, "a"},           // 30 s after the first hide only
        {{K::Miss, 115000, L"broken"}, "a"}, // nothing shown: the hide still counts
        {{K::Clock, 122499}, "a"},
        {{K::Clock, 122500}, ""},
        {{K::Clock, 500000}, ""},            // nothing left to give back
        {{K::Show, 600000, L"big", 31}, ""}, // never fits
        {{K::Hide, 602500}, ""},
        {{K::Show, 603000, L"b"}, "b"}, // a hidden popup shown again
    };
    PictureCache cache(120, kIdleMs);
    for (const auto& [step, kept] : steps) {
        const std::wstring path = step.path;
        switch (step.kind) {
        case K::Show:
            if (!cache.Find(path, kStamp)) {
                cache.Keep(path, kStamp, Picture(step.width));
            }
            break;
        case K::Miss:
            cache.Find(path, kStamp);
            break;
        case K::Hide:
            cache.Hidden(step.at);
            break;
        case K::Clock:
            cache.ReleaseIfIdle(step.at);
            break;
        }
        EXPECT_EQ(Kept(cache), kept) << "step at " << step.at;
    }
}

TEST(PictureCache, TheReleaseIsDueOnlyWhileThePopupStaysHidden) {
    PictureCache cache(120, kIdleMs);
    EXPECT_EQ(cache.ReleaseDueAt(), std::nullopt) << "never hidden";
    cache.Keep(L"a", kStamp, Picture(10));
    cache.Hidden(5000);
    EXPECT_EQ(cache.ReleaseDueAt(), std::optional<std::uint64_t>(35000));
    EXPECT_FALSE(cache.ReleaseIfIdle(34999));
    EXPECT_NE(cache.Find(L"a", kStamp), nullptr);
    EXPECT_EQ(cache.ReleaseDueAt(), std::nullopt) << "shown again";
    EXPECT_FALSE(cache.ReleaseIfIdle(99999));
    cache.Hidden(100000);
    EXPECT_TRUE(cache.ReleaseIfIdle(130000));
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.ReleaseDueAt(), std::nullopt) << "released once";
    EXPECT_FALSE(cache.ReleaseIfIdle(200000));
}

TEST(PictureCache, FindsAKeptPictureOnlyForTheSameVersionOfTheFile) {
    PictureCache cache(1000, kIdleMs);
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
    PictureCache cache(1000, kIdleMs);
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
    PictureCache cache(120, kIdleMs);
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
    PictureCache cache(120, kIdleMs);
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
    PictureCache cache(40, kIdleMs);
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
