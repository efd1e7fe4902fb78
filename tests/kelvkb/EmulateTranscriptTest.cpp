// kelvkb --emulate: what each command puts on the wire, report by report, against the
// command bytes, check bytes and report framing of the lighting protocol.
#include "kelvkb/core/EmulatedClient.h"
#include "tests/kelvkb/ToolRun.h"

#include "tests/kelvkb/TextLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelvkb {
namespace {

using test::lines;

struct Emulated {
    int exitCode;
    std::vector<std::string> out;
    std::string err;
};

Emulated emulate(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--emulate");
    StopSignal stop;
    const test::ToolRun run = test::runTool(
        arguments,
        [](bool emulated, std::ostream& transcript) {
            EXPECT_TRUE(emulated);
            return makeEmulatedClient(transcript);
        },
        stop);
    return {run.exitCode, lines(run.out), run.err};
}

// An output or input report: report ID 0, then these bytes, zero up to 65 bytes.
std::string longReport(char direction,
                       const std::vector<std::pair<std::size_t, std::uint8_t>>& bytes) {
    std::vector<std::uint8_t> report(65, 0);
    for (const auto& [at, value] : bytes) {
        report[at] = value;
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string line(1, direction);
    for (std::uint8_t b : report) {
        line += ' ';
        line += digits[b >> 4];
        line += digits[b & 0x0F];
    }
    return line;
}

struct Transcript {
    std::vector<std::string> arguments;
    std::vector<std::string> lines;
};

class EmulatedCommands : public ::testing::TestWithParam<Transcript> {};

TEST_P(EmulatedCommands, PutTheProtocolsReportsOnTheWire) {
    const Emulated run = emulate(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().lines);
}

// The status query and its reply from the keyboard's factory state (mode 1, speed 5,
// brightness 25, colour 1, direction 0).
const char kStatus[] = "> 00 88 00 00 00 00 00 00 77";
const char kStatusReply[] = "< 00 88 02 01 05 19 01 00 00";

const Transcript kTranscripts[] = {
    {{"info"},
     {"> 00 80 00 00 00 00 00 00 7F", "< 00 80 01 02 00 00 00 00 00", kStatus, kStatusReply,
      "> 00 08 00 00 00 00 00 00 F7", "< 00 08 02 01 05 19 01 00 00", "keyboard: found, type 2",
      "firmware: 1.2.0", "brightness: 25",
      "mode: 1 (speed 5, brightness 25, colour 1, direction 0, target 2)"}},
    {{"brightness"}, {kStatus, kStatusReply, "25"}},
    // The status first, then the current mode at the new level with its check byte.
    {{"brightness", "40"}, {kStatus, kStatusReply, "> 00 08 02 01 05 28 01 00 C6"}},
    {{"mode", "3", "--speed", "2", "--brightness", "10", "--colour", "4", "--direction", "1"},
     {"> 00 08 02 03 02 0A 04 01 00"}},
    {{"mode", "12", "--speed", "0"},
     {"> 00 08 00 00 00 00 00 00 F7", "< 00 08 02 01 05 19 01 00 00",
      "> 00 08 02 0C 00 19 01 00 00"}},
    {{"colour", "3", "FF8000"}, {"> 00 14 00 03 FF 80 00 00 00"}},
    {{"colour", "15", "0a0B0c"}, {"> 00 14 00 0F 0A 0B 0C 00 01"}},
    {{"key", "126", "on"}, {"> 00 19 04 02 7E FF 00 00 63"}},
    {{"key", "0", "off"}, {"> 00 19 04 02 00 00 00 00 E0"}},
    {{"welcome", "on", "9"}, {"> 00 1A 05 01 09 00 00 00 D6"}},
    {{"welcome", "off"}, {"> 00 1A 05 00 00 00 00 00 E0"}},
    // Welcome zone 9 with flag 1, the status, the welcome lighting in mode 0x33.
    {{"welcome", "colours", "112233"},
     {"> 00 14 00 09 11 22 33 00 01", kStatus, kStatusReply, "> 00 08 03 33 01 19 01 01 00"}},
    {{"off"}, {"> 00 08 01 01 01 00 01 01 00"}},
    {{"on"},
     {"> 00 08 00 00 00 00 00 00 F7", "< 00 08 02 01 05 19 01 00 00",
      "> 00 08 02 01 05 19 01 00 00"}},
    {{"recovery"}, {"> 00 13 FF 00 00 00 00 00 ED"}},
    // The picture command, then eight blocks; LED 5's slot is bytes 16 to 19.
    {{"picture", "1", "5=FFFEFD"},
     {"> 00 12 02 01 08 00 00 00 E2", longReport('>', {{18, 0xFF}, {19, 0xFE}, {20, 0xFD}}),
      longReport('>', {}), longReport('>', {}), longReport('>', {}), longReport('>', {}),
      longReport('>', {}), longReport('>', {}), longReport('>', {})}},
    // The request, its acknowledgement, three input blocks of the (empty) slot.
    {{"picture", "2", "--read"},
     [] {
         std::vector<std::string> wire = {"> 00 92 00 02 00 00 00 00 6B",
                                          "< 00 92 00 02 08 00 00 00 00", longReport('<', {}),
                                          longReport('<', {}), longReport('<', {})};
         for (int line = 0; line < 12; ++line) {
             wire.push_back("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
         }
         return wire;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Commands, EmulatedCommands, ::testing::ValuesIn(kTranscripts));

TEST(EmulateTranscript, EffectSetsTheStreamedModeAndStreamsWholeFrames) {
    const Emulated run =
        emulate({"effect", "cycle", "--speed", "0", "--frames", "2", "--colours", "102030"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), 3u + 24u);
    EXPECT_EQ(run.out[0], kStatus);
    EXPECT_EQ(run.out[1], kStatusReply);
    // Mode 0x33 at the current brightness, speed 0, colour 1, the default variant 1.
    EXPECT_EQ(run.out[2], "> 00 08 02 33 00 19 01 01 00");
    const char* rowCommands[] = {"> 00 16 00 00 00 00 00 00 E9", "> 00 16 00 01 00 00 00 00 E8",
                                 "> 00 16 00 02 00 00 00 00 E7", "> 00 16 00 03 00 00 00 00 E6",
                                 "> 00 16 00 04 00 00 00 00 E5", "> 00 16 00 05 00 00 00 00 E4"};
    // Frame 2 shows the one colour everywhere: plane A the third component, B the second,
    // C the first.
    std::vector<std::pair<std::size_t, std::uint8_t>> cycleRow;
    for (std::size_t column = 0; column < 21; ++column) {
        cycleRow.push_back({2 + column, 0x30});
        cycleRow.push_back({23 + column, 0x20});
        cycleRow.push_back({44 + column, 0x10});
    }
    for (int frame = 0; frame < 2; ++frame) {
        for (int row = 0; row < 6; ++row) {
            const std::size_t at = 3 + 12 * frame + 2 * row;
            EXPECT_EQ(run.out[at], rowCommands[row]);
            EXPECT_EQ(run.out[at + 1].size(), 2u + 65u * 3u - 1u);
            if (frame == 1) {
                EXPECT_EQ(run.out[at + 1], longReport('>', cycleRow));
            }
        }
    }
}

TEST(EmulateTranscript, InfoJsonKeepsTheDocumentAloneOnStandardOutput) {
    const Emulated run = emulate({"info", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::vector<std::string>{
                           "{\"found\":true,\"type\":2,\"firmware\":[1,2,0],\"brightness\":25,"
                           "\"mode\":{\"target\":2,\"mode\":1,\"speed\":5,\"brightness\":25,"
                           "\"colour\":1,\"direction\":0}}"});
    EXPECT_EQ(lines(run.err),
              (std::vector<std::string>{
                  "> 00 80 00 00 00 00 00 00 7F", "< 00 80 01 02 00 00 00 00 00", kStatus,
                  kStatusReply, "> 00 08 00 00 00 00 00 00 F7", "< 00 08 02 01 05 19 01 00 00"}));
}

TEST(EmulateTranscript, UsageErrorsPrintNoTranscript) {
    const Emulated run = emulate({"key", "127", "on"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
}

} // namespace
} // namespace kelvkb
