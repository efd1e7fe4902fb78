#include "kblight/core/ReportFraming.h"

#include <algorithm>

namespace kblight {

ReportBuffer zeroedReport(std::size_t layout, std::size_t deviceLength) {
    return ReportBuffer(std::max(layout, deviceLength), 0);
}

ReportBuffer commandReport(const LightCommand& command, std::size_t featureLength) {
    ReportBuffer report = zeroedReport(kCommandReportLayout, featureLength);
    std::copy(command.begin(), command.end(), report.begin() + kCommandAt);
    return report;
}

ReportBuffer rowReport(const std::uint8_t* row, std::size_t outputLength) {
    ReportBuffer report = zeroedReport(kRowReportLayout, outputLength);
    std::copy_n(row, kRowImageBytes, report.begin() + kRowImageAt);
    return report;
}

ReportBuffer pictureBlockReport(const std::uint8_t* block, std::size_t outputLength) {
    ReportBuffer report = zeroedReport(kPictureBlockLayout, outputLength);
    std::copy_n(block, kPictureBlockBytes, report.begin() + kPictureBlockAt);
    return report;
}

CommandReply replyOf(const ReportBuffer& report) {
    CommandReply reply{};
    std::copy_n(report.begin() + kCommandAt, kCommandBytes, reply.begin());
    return reply;
}

} // namespace kblight
