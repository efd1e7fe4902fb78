// Result codes of the transport operations. 0 to 2 mean the same for every operation;
// the later codes are told per operation.
#pragma once

namespace kblight {

constexpr int kTransferDone = 0;
constexpr int kNoDevicePath = 1;
constexpr int kOpenFailed = 2;

// SendCommand, SendRowData: the feature report was rejected.
constexpr int kFeatureRejected = 3;
// ReadCommandReply: no feature report could be read.
constexpr int kReplyUnreadable = 3;
// QueryCommand.
constexpr int kQuerySendFailed = 3;
constexpr int kQueryReadFailed = 4;
constexpr int kNoEchoedReply = 5;
// SendRowData: the output report failed or was short.
constexpr int kRowOutputFailed = 4;
// WritePicture, ReadPicture: a block failed or was short.
constexpr int kPictureBlockFailed = 3;

} // namespace kblight
