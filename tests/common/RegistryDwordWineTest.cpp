// The registry number reader against the real registry: only a 4-byte REG_DWORD is a
// number; every other value reads as absent, as a missing one does.
#include "common/win/RegistryDword.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr wchar_t kKey[] = L"Software\\VORN\\registry_dword_test";

struct StoredValue {
    const char* what;
    DWORD type;
    std::vector<std::uint8_t> bytes;
    std::optional<DWORD> expected;
};

class RegistryDword : public testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
};

TEST_F(RegistryDword, OnlyAFourByteDwordIsANumber) {
    const StoredValue cases[] = {
        {"REG_DWORD", REG_DWORD, {0x24, 0x00, 0x00, 0x00}, 36u},
        {"REG_DWORD of all bits", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu},
        {"REG_DWORD of 2 bytes", REG_DWORD, {0x24, 0x00}, std::nullopt},
        {"REG_SZ \"3\"", REG_SZ, {'3', 0, 0, 0}, std::nullopt},
        {"REG_BINARY of 2 bytes", REG_BINARY, {0x24, 0x00}, std::nullopt},
        {"REG_BINARY of 4 bytes", REG_BINARY, {0x24, 0x00, 0x00, 0x00}, std::nullopt},
        {"REG_BINARY of 8 bytes", REG_BINARY, {0x24, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"REG_QWORD", REG_QWORD, {0x24, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN, {0x00, 0x00, 0x00, 0x24}, std::nullopt},
    };
    for (const StoredValue& stored : cases) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Value", stored.type,
                                  stored.bytes.data(), static_cast<DWORD>(stored.bytes.size())),
                  ERROR_SUCCESS)
            << stored.what;
        EXPECT_EQ(win::ReadRegistryDword(HKEY_CURRENT_USER, kKey, L"Value"), stored.expected)
            << stored.what;
    }
}

TEST_F(RegistryDword, AMissingValueOrKeyIsAbsent) {
    const DWORD value = 5;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Other", REG_DWORD, &value, sizeof value),
              ERROR_SUCCESS);
    EXPECT_EQ(win::ReadRegistryDword(HKEY_CURRENT_USER, kKey, L"Value"), std::nullopt);
    EXPECT_EQ(win::ReadRegistryDword(HKEY_CURRENT_USER, L"Software\\VORN\\registry_dword_missing",
                                     L"Value"),
              std::nullopt);
}

} // namespace
