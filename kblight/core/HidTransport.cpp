#include "kblight/core/HidTransport.h"

#include "kblight/core/ReportFraming.h"

#include <algorithm>

namespace kblight {

namespace {

bool transferredAll(const std::optional<std::size_t>& transferred, std::size_t length) {
    return transferred && *transferred == length;
}

} // namespace

template <typename Exchange>
TransportResult HidTransport::WithDevice(HidUse use, Exchange exchange) {
    if (m_record.DevicePath.empty()) {
        return TransportResult::NoDevicePath;
    }
    const auto device = m_backend.open(m_record.DevicePath, use);
    if (!device) {
        return TransportResult::OpenFailed;
    }
    return exchange(*device);
}

TransportResult HidTransport::SendCommand(const LightCommand& command) {
    return WithDevice(HidUse::Query, [&](HidDevice& device) {
        const std::size_t length = m_record.FeatureReportLength;
        const ReportBuffer report = commandReport(command, length);
        m_sleeper.pause(kCommandPauseMs);
        return device.setFeature(report.data(), length) ? TransportResult::Done
                                                        : TransportResult::FeatureRejected;
    });
}

TransportResult HidTransport::ReadCommandReply(CommandReply& reply) {
    return WithDevice(HidUse::Query, [&](HidDevice& device) {
        const std::size_t length = m_record.FeatureReportLength;
        ReportBuffer report = zeroedReport(kCommandReportLayout, length);
        if (!device.getFeature(report.data(), length)) {
            return TransportResult::ReplyUnreadable;
        }
        reply = replyOf(report);
        return TransportResult::Done;
    });
}

TransportResult HidTransport::QueryCommand(const LightCommand& command, CommandReply& reply) {
    return WithDevice(HidUse::Query, [&](HidDevice& device) {
        const std::size_t length = m_record.FeatureReportLength;
        for (int attempt = 0; attempt < kEchoAttempts; ++attempt) {
            const ReportBuffer request = commandReport(command, length);
            m_sleeper.pause(kCommandPauseMs);
            if (!device.setFeature(request.data(), length)) {
                return TransportResult::QuerySendFailed;
            }
            m_sleeper.pause(kCommandPauseMs);
            // A fresh buffer: a short answer must not leave the request's code standing in
            // for the echo.
            ReportBuffer answer = zeroedReport(kCommandReportLayout, length);
            if (!device.getFeature(answer.data(), length)) {
                return TransportResult::QueryReadFailed;
            }
            if (answer[1] == command[0]) {
                reply = replyOf(answer);
                return TransportResult::Done;
            }
        }
        return TransportResult::NoEchoedReply;
    });
}

TransportResult HidTransport::SendRowData(const LightCommand& rowCommand, const std::uint8_t* row) {
    return WithDevice(HidUse::RowStream, [&](HidDevice& device) {
        const std::size_t featureLength = m_record.FeatureReportLength;
        const ReportBuffer command = commandReport(rowCommand, featureLength);
        if (!device.setFeature(command.data(), featureLength)) {
            return TransportResult::FeatureRejected;
        }
        const std::size_t outputLength = m_record.OutputReportLength;
        const ReportBuffer image = rowReport(row, outputLength);
        return transferredAll(device.write(image.data(), outputLength, kOutputReportWriteLimitMs),
                              outputLength)
                   ? TransportResult::Done
                   : TransportResult::RowOutputFailed;
    });
}

TransportResult HidTransport::WritePicture(const std::uint8_t* picture) {
    return WithDevice(HidUse::PictureWrite, [&](HidDevice& device) {
        const std::size_t length = m_record.OutputReportLength;
        for (std::size_t offset = 0; offset < kPictureBytes; offset += kPictureBlockBytes) {
            const ReportBuffer block = pictureBlockReport(picture + offset, length);
            if (!transferredAll(device.write(block.data(), length, kOutputReportWriteLimitMs),
                                length)) {
                return TransportResult::PictureBlockFailed;
            }
        }
        return TransportResult::Done;
    });
}

TransportResult HidTransport::ReadPicture(std::uint8_t* out) {
    return WithDevice(HidUse::PictureRead, [&](HidDevice& device) {
        const std::size_t length = m_record.InputReportLength;
        for (std::size_t offset = 0; offset < kPictureReadBytes; offset += kPictureBlockBytes) {
            ReportBuffer block = zeroedReport(kPictureBlockLayout, length);
            if (!transferredAll(device.read(block.data(), length, kPictureBlockReadLimitMs),
                                length)) {
                return TransportResult::PictureBlockFailed;
            }
            std::copy_n(block.begin() + 1, kPictureBlockBytes, out + offset);
        }
        return TransportResult::Done;
    });
}

} // namespace kblight
