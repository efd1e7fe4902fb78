#include "app/core/BarPlacement.h"
#include "app/core/ExeFolder.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* what;
    int workWidth, workHeight, barWidth, barHeight, left, top;
    int x, y;
};

class BarPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(BarPlacement, AppliesClampedPercentagesWithinTheWorkArea) {
    const PlacementCase& c = GetParam();
    const nuv::BarOrigin origin =
        nuv::PlaceBar(c.workWidth, c.workHeight, c.barWidth, c.barHeight, c.left, c.top);
    EXPECT_EQ(origin.x, c.x) << c.what;
    EXPECT_EQ(origin.y, c.y) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarPlacement,
    testing::Values(
        PlacementCase{"half way along, at the bottom", 1920, 1040, 58, 28, 50, 100, 960, 1012},
        PlacementCase{"negative percent counts as 0", 1920, 1040, 58, 28, -5, 0, 0, 0},
        PlacementCase{"over 100 counts as 100: flush right", 1920, 1040, 58, 28, 150, 100, 1862,
                      1012},
        // A taskbar on top moves the work area's origin, not the placement.
        PlacementCase{"top 0 on a work area starting at y 40", 1920, 1040, 58, 28, 0, 0, 0, 0},
        PlacementCase{"truncated percentages", 1000, 999, 10, 10, 33, 33, 330, 329},
        PlacementCase{"far out-of-range values", 1920, 1040, 58, 28, 2147483647, -2147483647 - 1,
                      1862, 0},
        PlacementCase{"bar wider than the work area", 40, 1040, 58, 28, 0, 50, -18, 520}));

struct FolderCase {
    const wchar_t* path;
    const wchar_t* folder;
};

TEST(ExeFolder, KeepsThePathUpToItsLastBackslash) {
    const FolderCase cases[] = {
        {L"C:\\Tools\\NUV.exe", L"C:\\Tools\\"},
        {L"C:\\NUV.exe", L"C:\\"},
        {L"\\\\server\\share\\dir\\NUV.exe", L"\\\\server\\share\\dir\\"},
        {L"NUV.exe", L""},
        {L"", L""},
        {L"C:/Tools/NUV.exe", L""},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(nuv::FolderOfPath(c.path), c.folder);
    }
    EXPECT_EQ(nuv::FolderOfPath(L"C:\\Tools\\NUV.exe") + L"images\\", L"C:\\Tools\\images\\");
}

} // namespace
