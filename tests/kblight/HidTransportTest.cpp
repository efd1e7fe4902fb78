// The transport's exchanges with the emulated controller: what each puts on the wire, and
// each result code reached through the controller's faults with no handle left open.
#include "kblight/core/CommandTable.h"
#include "tests/kblight/support/LibraryFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <numeric>

namespace kblight {

// Failures print their names.
void PrintTo(TransportResult result, std::ostream* os) {
    constexpr const char* kNames[] = {"Done",
                                      "NoDevicePath",
                                      "OpenFailed",
                                      "FeatureRejected",
                                      "ReplyUnreadable",
                                      "QuerySendFailed",
                                      "QueryReadFailed",
                                      "NoEchoedReply",
                                      "RowOutputFailed",
                                      "PictureBlockFailed"};
    *os << kNames[static_cast<int>(result)];
}

namespace test {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

std::array<std::uint8_t, 63> countingRow() {
    std::array<std::uint8_t, 63> row{};
    std::iota(row.begin(), row.end(), std::uint8_t{1});
    return row;
}

std::array<std::uint8_t, 512> countingPicture() {
    std::array<std::uint8_t, 512> picture{};
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<std::uint8_t>(i * 7);
    }
    return picture;
}

class HidTransportTest : public LibraryFixture {
protected:
    void SetUp() override { makeReady(); }
    HidTransport& transport() { return library().transport(); }
};

TEST_F(HidTransportTest, SendCommandPausesThenSendsOneZeroPaddedFeatureReport) {
    EXPECT_EQ(transport().SendCommand(statusQueryCommand()), TransportResult::Done);
    EXPECT_EQ(wire(), (Lines{"open query rw", "pause 1", "set 88 00 00 00 00 00 00 77", "close"}));
    const auto report = controller().transcript()[2].bytes;
    EXPECT_EQ(report, (std::vector<std::uint8_t>{0, 0x88, 0, 0, 0, 0, 0, 0, 0x77}));
}

TEST_F(HidTransportTest, ReadCommandReplyReadsOneFeatureReportWithoutPause) {
    transport().SendCommand(statusQueryCommand());
    controller().clearTranscript();

    CommandReply reply{};
    EXPECT_EQ(transport().ReadCommandReply(reply), TransportResult::Done);
    EXPECT_EQ(wire(), (Lines{"open query rw", "get 88 02 01 05 19 01 00 00", "close"}));
    EXPECT_EQ(reply, (CommandReply{0x88, 0x02, 0x01, 0x05, 0x19, 0x01, 0x00, 0x00}));
}

TEST_F(HidTransportTest, QueryCommandPausesBeforeTheSendAndBeforeTheRead) {
    CommandReply reply{};
    EXPECT_EQ(transport().QueryCommand(firmwareQueryCommand(), reply), TransportResult::Done);
    EXPECT_EQ(wire(), (Lines{"open query rw", "pause 1", "set 80 00 00 00 00 00 00 7F", "pause 1",
                             "get 80 01 02 00 00 00 00 00", "close"}));
    EXPECT_EQ(reply[0], 0x80);
}

TEST_F(HidTransportTest, QueryCommandRetriesUntilTheReplyEchoesTheCommand) {
    EmulatedFaults faults;
    faults.withheldEchoes = 19;
    controller().setFaults(faults);
    const int opensBefore = controller().opens();

    CommandReply reply{};
    EXPECT_EQ(transport().QueryCommand(firmwareQueryCommand(), reply), TransportResult::Done);
    const Lines lines = wire();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "set 80 00 00 00 00 00 00 7F"), 20);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "pause 1"), 40);
    EXPECT_EQ(reply[0], 0x80);
    EXPECT_EQ(controller().opens(), opensBefore + 1);
}

TEST_F(HidTransportTest, SendRowDataOpensForWritingSharingWriteAndDoesNotPause) {
    const auto row = countingRow();
    EXPECT_EQ(transport().SendRowData(rowDataCommand(3), row.data()), TransportResult::Done);
    EXPECT_EQ(wire(), (Lines{"open write w", "set 16 00 03 00 00 00 00 E6", "write 65", "close"}));

    std::vector<std::uint8_t> expected{0x00, 0x00};
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(controller().outputReports(), std::vector<std::vector<std::uint8_t>>{expected});
    EXPECT_EQ(controller().deviceState().rows[3], row);
}

TEST_F(HidTransportTest, WritePictureSendsEightBlocksOnAnExclusiveHandle) {
    const auto picture = countingPicture();
    EXPECT_EQ(transport().SendCommand(setPictureCommand(2, 1, 0)), TransportResult::Done);
    controller().clearTranscript();

    EXPECT_EQ(transport().WritePicture(picture.data()), TransportResult::Done);
    Lines expected{"open write excl"};
    expected.insert(expected.end(), 8, "write 65");
    expected.push_back("close");
    EXPECT_EQ(wire(), expected);
    const auto reports = controller().outputReports();
    ASSERT_EQ(reports.size(), 8u);
    for (std::size_t block = 0; block < 8; ++block) {
        EXPECT_EQ(reports[block][0], 0x00);
        EXPECT_TRUE(std::equal(picture.begin() + 64 * block, picture.begin() + 64 * block + 64,
                               reports[block].begin() + 1))
            << "block " << block;
    }
    EXPECT_EQ(controller().deviceState().pictures[1], picture);
}

TEST_F(HidTransportTest, EveryOutputReportIsWrittenWithATimeLimit) {
    EXPECT_EQ(transport().SendRowData(rowDataCommand(0), countingRow().data()),
              TransportResult::Done);
    EXPECT_EQ(transport().SendCommand(setPictureCommand(2, 1, 0)), TransportResult::Done);
    EXPECT_EQ(transport().WritePicture(countingPicture().data()), TransportResult::Done);
    int writes = 0;
    for (const WireEvent& event : controller().transcript()) {
        if (event.kind == WireEvent::Kind::Write) {
            ++writes;
            EXPECT_EQ(event.milliseconds, kOutputReportWriteLimitMs);
        }
    }
    EXPECT_EQ(writes, 9);
    EXPECT_EQ(kOutputReportWriteLimitMs, 1000u);
}

TEST_F(HidTransportTest, ReadPictureReadsExactlyThreeBlocksWithATimeLimit) {
    EmulatedDeviceState state = controller().deviceState();
    state.pictures[4] = countingPicture();
    controller().setDeviceState(state);
    transport().SendCommand(getPictureCommand(4));
    controller().clearTranscript();

    std::array<std::uint8_t, 200> out{};
    out.fill(0xEE);
    EXPECT_EQ(transport().ReadPicture(out.data()), TransportResult::Done);
    EXPECT_EQ(wire(), (Lines{"open read excl", "read 65", "read 65", "read 65", "close"}));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 192, state.pictures[4].begin()));
    EXPECT_EQ(out[192], 0xEE);
    for (const WireEvent& event : controller().transcript()) {
        if (event.kind == WireEvent::Kind::Read) {
            EXPECT_EQ(event.milliseconds, kPictureBlockReadLimitMs);
        }
    }
}

TEST_F(HidTransportTest, ReportsTakeTheDeviceLengthsEvenWhenLongerThanTheLayouts) {
    EmulatedInterface iface = controllerInterface();
    iface.featureReportLength = 40;
    iface.outputReportLength = 128;
    controller().setInterfaces({iface});
    ASSERT_EQ(library().InitialDLL(), 1);
    controller().clearTranscript();

    const auto row = countingRow();
    EXPECT_EQ(transport().SendRowData(rowDataCommand(0), row.data()), TransportResult::Done);
    const auto transcript = controller().transcript();
    EXPECT_EQ(transcript[1].bytes.size(), 40u);
    EXPECT_EQ(transcript[2].bytes.size(), 128u);
    EXPECT_TRUE(std::all_of(transcript[2].bytes.begin() + 65, transcript[2].bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(HidTransportWithoutDevice, EveryOperationHasNoDevicePathWithoutTouchingTheSystem) {
    EmulatedController emulator;
    HidTransport transport(emulator, emulator.sleeper());
    CommandReply reply{};
    std::array<std::uint8_t, 512> buffer{};

    EXPECT_EQ(transport.SendCommand(statusQueryCommand()), TransportResult::NoDevicePath);
    EXPECT_EQ(transport.ReadCommandReply(reply), TransportResult::NoDevicePath);
    EXPECT_EQ(transport.QueryCommand(firmwareQueryCommand(), reply), TransportResult::NoDevicePath);
    EXPECT_EQ(transport.SendRowData(rowDataCommand(0), buffer.data()),
              TransportResult::NoDevicePath);
    EXPECT_EQ(transport.WritePicture(buffer.data()), TransportResult::NoDevicePath);
    EXPECT_EQ(transport.ReadPicture(buffer.data()), TransportResult::NoDevicePath);
    EXPECT_TRUE(emulator.transcript().empty());
}

// One operation under one fault.
struct FaultCase {
    const char* name;
    std::function<void(EmulatedFaults&)> fault;
    std::function<TransportResult(HidTransport&)> operation;
    TransportResult expected;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class TransportFaultTest : public HidTransportTest,
                           public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TransportFaultTest, GivesItsResultCodeAndClosesEveryHandle) {
    EmulatedFaults faults;
    GetParam().fault(faults);
    controller().setFaults(faults);

    EXPECT_EQ(GetParam().operation(transport()), GetParam().expected);
    EXPECT_EQ(controller().opens(), controller().closes());
    EXPECT_EQ(controller().openHandles(), 0);
}

TransportResult sendCommand(HidTransport& t) {
    return t.SendCommand(statusQueryCommand());
}

TransportResult readReply(HidTransport& t) {
    CommandReply reply{};
    reply.fill(0xAA);
    const TransportResult result = t.ReadCommandReply(reply);
    // A failed read leaves the caller's bytes alone.
    if (result != TransportResult::Done) {
        EXPECT_EQ(reply, (CommandReply{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    }
    return result;
}

TransportResult query(HidTransport& t) {
    CommandReply reply{};
    return t.QueryCommand(firmwareQueryCommand(), reply);
}

TransportResult sendRow(HidTransport& t) {
    const auto row = countingRow();
    return t.SendRowData(rowDataCommand(5), row.data());
}

// The picture command announces the blocks; the picture follows.
TransportResult writePicture(HidTransport& t) {
    t.SendCommand(setPictureCommand(2, 0, 0));
    const auto picture = countingPicture();
    return t.WritePicture(picture.data());
}

// The picture request announces the blocks; the read follows.
TransportResult readPicture(HidTransport& t) {
    t.SendCommand(getPictureCommand(0));
    std::array<std::uint8_t, 192> out{};
    return t.ReadPicture(out.data());
}

TransportResult readUnannouncedPicture(HidTransport& t) {
    std::array<std::uint8_t, 192> out{};
    return t.ReadPicture(out.data());
}

auto refuseOpens = [](EmulatedFaults& f) { f.refuseOpens = true; };
auto rejectFeatures = [](EmulatedFaults& f) { f.rejectFeatureReports = true; };
auto failFeatureReads = [](EmulatedFaults& f) { f.failFeatureReads = true; };
auto failWrites = [](EmulatedFaults& f) { f.failWrites = true; };
auto shortWrites = [](EmulatedFaults& f) { f.shortWrites = true; };
auto stallWrites = [](EmulatedFaults& f) { f.stallWrites = true; };
auto failReads = [](EmulatedFaults& f) { f.failReads = true; };
auto shortReads = [](EmulatedFaults& f) { f.shortReads = true; };
auto noFault = [](EmulatedFaults&) {};
auto withholdEchoes(int count) {
    return [count](EmulatedFaults& f) { f.withheldEchoes = count; };
}
auto removeAfter(int transfers) {
    return [transfers](EmulatedFaults& f) { f.removeAfterTransfers = transfers; };
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TransportFaultTest,
    ::testing::Values(
        FaultCase{"SendCommand open refused", refuseOpens, sendCommand,
                  TransportResult::OpenFailed},
        FaultCase{"SendCommand rejected", rejectFeatures, sendCommand,
                  TransportResult::FeatureRejected},
        FaultCase{"SendCommand device removed", removeAfter(0), sendCommand,
                  TransportResult::FeatureRejected},
        FaultCase{"ReadCommandReply open refused", refuseOpens, readReply,
                  TransportResult::OpenFailed},
        FaultCase{"ReadCommandReply unreadable", failFeatureReads, readReply,
                  TransportResult::ReplyUnreadable},
        FaultCase{"QueryCommand open refused", refuseOpens, query, TransportResult::OpenFailed},
        FaultCase{"QueryCommand send rejected", rejectFeatures, query,
                  TransportResult::QuerySendFailed},
        FaultCase{"QueryCommand reply unreadable", failFeatureReads, query,
                  TransportResult::QueryReadFailed},
        FaultCase{"QueryCommand 19 mismatches", withholdEchoes(19), query, TransportResult::Done},
        FaultCase{"QueryCommand 20 mismatches", withholdEchoes(20), query,
                  TransportResult::NoEchoedReply},
        FaultCase{"SendRowData open refused", refuseOpens, sendRow, TransportResult::OpenFailed},
        FaultCase{"SendRowData command rejected", rejectFeatures, sendRow,
                  TransportResult::FeatureRejected},
        FaultCase{"SendRowData output failed", failWrites, sendRow,
                  TransportResult::RowOutputFailed},
        FaultCase{"SendRowData output short", shortWrites, sendRow,
                  TransportResult::RowOutputFailed},
        FaultCase{"SendRowData output never taken", stallWrites, sendRow,
                  TransportResult::RowOutputFailed},
        FaultCase{"SendRowData removed after the command", removeAfter(1), sendRow,
                  TransportResult::RowOutputFailed},
        FaultCase{"WritePicture open refused", refuseOpens, writePicture,
                  TransportResult::OpenFailed},
        FaultCase{"WritePicture block failed", failWrites, writePicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"WritePicture block short", shortWrites, writePicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"WritePicture block never taken", stallWrites, writePicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"WritePicture removed at block 5", removeAfter(5), writePicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"ReadPicture open refused", refuseOpens, readPicture,
                  TransportResult::OpenFailed},
        FaultCase{"ReadPicture block failed", failReads, readPicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"ReadPicture block short", shortReads, readPicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"ReadPicture removed at block 2", removeAfter(2), readPicture,
                  TransportResult::PictureBlockFailed},
        FaultCase{"ReadPicture silent device", noFault, readUnannouncedPicture,
                  TransportResult::PictureBlockFailed}));

// Every result reaches the exports as 240 when done, else as the failure code the export
// gives for its failing step, whichever way the transfer failed.
TEST(ExportResultTest, DoneIs240AndEveryFailureTheCodeOfTheFailingStep) {
    const TransportResult failures[] = {
        TransportResult::NoDevicePath,      TransportResult::OpenFailed,
        TransportResult::FeatureRejected,   TransportResult::ReplyUnreadable,
        TransportResult::QuerySendFailed,   TransportResult::QueryReadFailed,
        TransportResult::NoEchoedReply,     TransportResult::RowOutputFailed,
        TransportResult::PictureBlockFailed};
    for (const int failure :
         {kSendFailed, kPictureNotWritten, kColourReplyUnread, kSingleSendFailed}) {
        EXPECT_EQ(exportResult(TransportResult::Done, failure), kDone);
        for (const TransportResult result : failures) {
            EXPECT_EQ(exportResult(result, failure), failure) << ::testing::PrintToString(result);
        }
    }
    static_assert(exportResult(TransportResult::Done, kSendFailed) == 240);
}

TEST_F(HidTransportTest, APictureHandleShutsOutOtherOpensWhileItIsOpen) {
    // The system refuses any open of a device held exclusively; a picture transfer and a
    // row beside it cannot both have the device.
    auto held = controller().open(transport().record().DevicePath, HidUse::PictureWrite);
    ASSERT_TRUE(held);
    const auto row = countingRow();
    EXPECT_EQ(transport().SendRowData(rowDataCommand(0), row.data()), TransportResult::OpenFailed);
    EXPECT_EQ(transport().SendCommand(statusQueryCommand()), TransportResult::Done);
}

} // namespace
} // namespace test
} // namespace kblight
