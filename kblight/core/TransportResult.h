// How a transport operation ended: done, or the one failure that stopped it. The exports
// give these as their own result codes through exportResult(), each with the code its
// failing step has.
#pragma once

#include "kblight/core/CommandResults.h"

namespace kblight {

enum class TransportResult {
    Done,
    // Every operation: no device was found, or the device would not open.
    NoDevicePath,
    OpenFailed,
    // SendCommand, SendRowData: the feature report was rejected.
    FeatureRejected,
    // ReadCommandReply: no feature report could be read.
    ReplyUnreadable,
    // QueryCommand: the command's report was rejected, the answer unreadable, or no answer
    // echoed the command within the attempts.
    QuerySendFailed,
    QueryReadFailed,
    NoEchoedReply,
    // SendRowData: the output report failed or was short.
    RowOutputFailed,
    // WritePicture, ReadPicture: a block failed or was short.
    PictureBlockFailed,
};

// The export's result for an exchange: 240 when it was done, else failure, the code the
// export gives for the step that failed.
constexpr int exportResult(TransportResult result, int failure) {
    return result == TransportResult::Done ? kDone : failure;
}

} // namespace kblight
