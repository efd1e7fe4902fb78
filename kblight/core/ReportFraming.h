// How commands, rows and picture blocks sit in reports: report ID 0x00 in byte 0, the
// payload after it, zeros up to the device's report length. A buffer is never shorter
// than its layout, so a device that reports a short length cannot make the framing
// write past it, and one that reports a long length gets a buffer of that length.
#pragma once

#include "kblight/core/LightCommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kblight {

constexpr std::size_t kRowImageBytes = 63;
constexpr std::size_t kPictureBytes = 512;
constexpr std::size_t kPictureBlockBytes = 64;
constexpr std::size_t kPictureReadBytes = 192;

// Where each payload starts: after the report ID, and for a row after one more 0x00.
constexpr std::size_t kCommandAt = 1;
constexpr std::size_t kRowImageAt = 2;
constexpr std::size_t kPictureBlockAt = 1;

// Bytes each layout fills, report ID included.
constexpr std::size_t kCommandReportLayout = kCommandAt + kCommandBytes;
constexpr std::size_t kRowReportLayout = kRowImageAt + kRowImageBytes;
constexpr std::size_t kPictureBlockLayout = kPictureBlockAt + kPictureBlockBytes;

using ReportBuffer = std::vector<std::uint8_t>;

// A zeroed buffer of at least the layout's size and at least the device's length.
ReportBuffer zeroedReport(std::size_t layout, std::size_t deviceLength);

ReportBuffer commandReport(const LightCommand& command, std::size_t featureLength);
ReportBuffer rowReport(const std::uint8_t* row, std::size_t outputLength);
ReportBuffer pictureBlockReport(const std::uint8_t* block, std::size_t outputLength);

// Bytes 1 to 8 of a feature report read back.
CommandReply replyOf(const ReportBuffer& report);

} // namespace kblight
