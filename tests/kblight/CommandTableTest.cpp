// The command builders against the bytes the controller expects, check bytes included.
#include "kblight/core/CommandTable.h"
#include "kblight/emulator/WireEvent.h"

#include <gtest/gtest.h>

namespace kblight {
namespace {

std::string text(const LightCommand& command) {
    std::vector<std::uint8_t> report(1 + command.size(), 0);
    std::copy(command.begin(), command.end(), report.begin() + 1);
    return commandText(report);
}

TEST(CommandTable, BuildsEachCommandWithItsCheckByteOrDataByte) {
    const struct {
        LightCommand command;
        const char* bytes;
    } cases[] = {
        {rowDataCommand(3), "16 00 03 00 00 00 00 E6"},
        {recoveryCommand(), "13 FF 00 00 00 00 00 ED"},
        {modeQueryCommand(), "08 00 00 00 00 00 00 F7"},
        {statusQueryCommand(), "88 00 00 00 00 00 00 77"},
        {firmwareQueryCommand(), "80 00 00 00 00 00 00 7F"},
        {setModeCommand({3, 0x33, 1, 50, 1, 1}, 0), "08 03 33 01 32 01 01 00"},
        {setModeCheckedCommand({2, 1, 5, 40, 1, 0}), "08 02 01 05 28 01 00 C6"},
        {zoneColourCommand(9, 0xFF, 0xC6, 0x10, 1), "14 00 09 FF C6 10 00 01"},
        {zoneColourQueryCommand(6), "94 00 06 00 00 00 00 65"},
        {setPictureCommand(2, 1, 1), "12 02 01 08 01 00 00 E1"},
        {getPictureCommand(4), "92 00 04 00 00 00 00 69"},
        {keyLightCommand(126, 0xFF), "19 04 02 7E FF 00 00 63"},
        {welcomeSetupCommand(1, 0x42), "1A 05 01 42 00 00 00 9D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.command), c.bytes);
    }
}

TEST(CommandTable, CheckByteIsTheComplementOfTheSumOfTheFirstSevenBytes) {
    for (unsigned first = 0; first < 256; first += 17) {
        const LightCommand command =
            withCheckByte({static_cast<std::uint8_t>(first), 0xFF, 0x80, 7, 0, 0, 0, 0});
        unsigned sum = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            sum += command[i];
        }
        EXPECT_EQ(sum & 0xFF, 0xFFu) << "first byte " << first;
    }
}

} // namespace
} // namespace kblight
