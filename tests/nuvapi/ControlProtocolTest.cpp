#include "standins/nuvapi/core/ControlProtocol.h"
#include "standins/nuvapi/core/CallRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace nuvapi {
namespace {

struct NumberCase {
    const char* text;
    std::uint64_t max;
    std::optional<std::uint64_t> expected;
};

TEST(ControlProtocol, NumbersAreDecimalOrHexAndNeverOverflow) {
    const NumberCase cases[] = {
        {"0", UINT32_MAX, 0},
        {"240", UINT32_MAX, 240},
        {"0xF0", UINT32_MAX, 240},
        {"0Xff", UINT32_MAX, 255},
        {"4294967295", UINT32_MAX, UINT32_MAX},
        {"0xFFFFFFFF", UINT32_MAX, UINT32_MAX},
        {"4294967296", UINT32_MAX, std::nullopt},
        {"0x100000000", UINT32_MAX, std::nullopt},
        {"18446744073709551615", UINT64_MAX, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, std::nullopt},
        {"99999999999999999999999", UINT64_MAX, std::nullopt},
        {"-1", UINT32_MAX, std::nullopt},
        {"0x", UINT32_MAX, std::nullopt},
        {"", UINT32_MAX, std::nullopt},
        {"12a", UINT32_MAX, std::nullopt},
        {"0xG", UINT32_MAX, std::nullopt},
        {"+5", UINT32_MAX, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text, c.max), c.expected) << c.text;
    }
}

TEST(ControlProtocol, PostLinesCarryBothValues) {
    auto request = ParseControlLine("post 0 0xFFFFFFFF\r");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, ControlRequest::Kind::Post);
    EXPECT_EQ(request->wParam, 0u);
    EXPECT_EQ(request->lParam, 0xFFFFFFFFu);

    request = ParseControlLine("  post\t2   55 ");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->wParam, 2u);
    EXPECT_EQ(request->lParam, 55u);

    request = ParseControlLine(FormatPostLine(UINT64_MAX, UINT32_MAX));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->wParam, UINT64_MAX);
    EXPECT_EQ(request->lParam, UINT32_MAX);

    request = ParseControlLine("ping");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, ControlRequest::Kind::Ping);
}

TEST(ControlProtocol, MalformedLinesAreNoRequests) {
    for (const char* line : {"", "post", "post 0", "post 0 1 2", "POST 0 1", "post 0 4294967296",
                             "post x 1", "ping 1", "posting 0 1"}) {
        EXPECT_FALSE(ParseControlLine(line)) << line;
    }
}

TEST(CallRecord, SelectorsAndWriteValuesReadAsTheToolsExpect) {
    EXPECT_EQ(ExecMethodRecord(0x1000000047BULL), "ExecMethod 0x1000000047B");
    EXPECT_EQ(ExecMethodRecord(0x1000000045BULL), "ExecMethod 0x1000000045B");
    EXPECT_EQ(WriteMethodRecord(0x00C0045BULL), "WriteMethod 0x00c0045b");
    EXPECT_EQ(WriteMethodRecord(0x045BULL), "WriteMethod 0x0000045b");
    EXPECT_EQ(WriteMethodRecord(0x1FFFF045BULL), "WriteMethod 0x1ffff045b");
}

} // namespace
} // namespace nuvapi
