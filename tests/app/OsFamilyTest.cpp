#include "app/core/OsFamily.h"

#include <gtest/gtest.h>

namespace {

struct OsFamilyCase {
    unsigned major;
    unsigned minor;
    std::optional<std::wstring> productName;
    const wchar_t* expected;
};

class OsFamilyDecision : public testing::TestWithParam<OsFamilyCase> {};

TEST_P(OsFamilyDecision, FollowsVersionThenProductName) {
    const OsFamilyCase& c = GetParam();
    EXPECT_EQ(std::wstring(nuv::OsFamilyText(nuv::OsFamilyFor(c.major, c.minor, c.productName))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    VersionsAndNames, OsFamilyDecision,
    testing::Values(OsFamilyCase{6, 1, L"Windows 7 Professional", L"WIN7"},
                    OsFamilyCase{6, 2, L"Windows 8.1 Pro", L"WIN8"},
                    OsFamilyCase{6, 3, L"Windows 8.1 Pro", L"WIN8"},
                    OsFamilyCase{6, 2, L"Windows 10 Pro", L"WIN10"},
                    OsFamilyCase{6, 1, L"Windows 10", L"WIN10"},
                    OsFamilyCase{10, 0, L"Windows 10 Pro", L"WIN10"},
                    OsFamilyCase{5, 1, L"Windows 10 Home", L"WIN10"},
                    OsFamilyCase{6, 2, L"windows 10 pro", L"WIN8"},
                    OsFamilyCase{6, 0, L"Windows Vista", L""},
                    OsFamilyCase{6, 0, std::nullopt, L""},
                    OsFamilyCase{10, 0, L"Windows 11 Pro", L""},
                    OsFamilyCase{6, 3, std::nullopt, L"WIN8"},
                    // Cut after ten characters: "Windows 1" is not "Windows 10".
                    OsFamilyCase{6, 1, L"Windows 1", L"WIN7"}, OsFamilyCase{6, 1, L"", L"WIN7"},
                    OsFamilyCase{10, 0, L"Microsoft Windows 10", L""}));

} // namespace
