#include "app/core/OsFamily.h"

#include <gtest/gtest.h>

namespace {

constexpr nuv::OsFamily kWin7 = nuv::OsFamily::Win7;
constexpr nuv::OsFamily kWin8 = nuv::OsFamily::Win8;
constexpr nuv::OsFamily kWin10 = nuv::OsFamily::Win10;
constexpr nuv::OsFamily kUnknown = nuv::OsFamily::Unknown;

struct OsFamilyCase {
    unsigned major;
    unsigned minor;
    std::optional<std::wstring> productName;
    nuv::OsFamily expected;
};

class OsFamilyDecision : public testing::TestWithParam<OsFamilyCase> {};

TEST_P(OsFamilyDecision, FollowsVersionThenProductName) {
    const OsFamilyCase& c = GetParam();
    EXPECT_EQ(nuv::OsFamilyFor(c.major, c.minor, c.productName), c.expected);
}

TEST(OsFamilyText, NamesEachFamilyAndNothingForAnUnknownOne) {
    EXPECT_EQ(nuv::OsFamilyText(nuv::OsFamily::Win7), L"WIN7");
    EXPECT_EQ(nuv::OsFamilyText(nuv::OsFamily::Win8), L"WIN8");
    EXPECT_EQ(nuv::OsFamilyText(nuv::OsFamily::Win10), L"WIN10");
    EXPECT_EQ(nuv::OsFamilyText(nuv::OsFamily::Unknown), L"");
}

INSTANTIATE_TEST_SUITE_P(
    VersionsAndNames, OsFamilyDecision,
    testing::Values(
        OsFamilyCase{6, 1, L"Windows 7 Professional", kWin7},
        OsFamilyCase{6, 2, L"Windows 8.1 Pro", kWin8},
        OsFamilyCase{6, 3, L"Windows 8.1 Pro", kWin8},
        OsFamilyCase{6, 2, L"Windows 10 Pro", kWin10}, OsFamilyCase{6, 1, L"Windows 10", kWin10},
        OsFamilyCase{10, 0, L"Windows 10 Pro", kWin10},
        OsFamilyCase{5, 1, L"Windows 10 Home", kWin10},
        OsFamilyCase{6, 2, L"windows 10 pro", kWin8},
        OsFamilyCase{6, 0, L"Windows Vista", kUnknown}, OsFamilyCase{6, 0, std::nullopt, kUnknown},
        OsFamilyCase{10, 0, L"Windows 11 Pro", kUnknown}, OsFamilyCase{6, 3, std::nullopt, kWin8},
        // Cut after ten characters: "Windows 1" is not "Windows 10".
        OsFamilyCase{6, 1, L"Windows 1", kWin7}, OsFamilyCase{6, 1, L"", kWin7},
        OsFamilyCase{10, 0, L"Microsoft Windows 10", kUnknown}));

} // namespace
