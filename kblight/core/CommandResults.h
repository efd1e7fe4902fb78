// Result codes of the lighting exports, under the names the library's code uses; the
// values are the public header's.
#pragma once

#include "kblight/include/KELVKB_DLL.h"

namespace kblight {

constexpr int kDone = KELVKB_DONE;
// DeviceReady is 0 (for the backlight exports: the status could not be read).
constexpr int kNotReady = KELVKB_NOT_READY;
// The command could not be sent, or a query failed.
constexpr int kSendFailed = KELVKB_SEND_FAILED;

// KELVDLL_SET_LED_Type: the first argument out of range, in argument order.
constexpr int kTargetOutOfRange = KELVKB_TARGET_OUT_OF_RANGE;
constexpr int kModeOutOfRange = KELVKB_MODE_OUT_OF_RANGE;
constexpr int kSpeedOutOfRange = KELVKB_SPEED_OUT_OF_RANGE;
constexpr int kBrightnessOutOfRange = KELVKB_BRIGHTNESS_OUT_OF_RANGE;
constexpr int kColourOutOfRange = KELVKB_COLOUR_OUT_OF_RANGE;
constexpr int kDirectionOutOfRange = KELVKB_DIRECTION_OUT_OF_RANGE;

// Pictures.
constexpr int kPictureNotWritten = KELVKB_PICTURE_NOT_WRITTEN;
constexpr int kPictureReplyUnread = KELVKB_PICTURE_REPLY_UNREAD;
constexpr int kPictureReplyMismatch = KELVKB_PICTURE_REPLY_MISMATCH;
constexpr int kPictureNotRead = KELVKB_PICTURE_NOT_READ;
constexpr int kPictureArgumentInvalid = KELVKB_PICTURE_ARGUMENT_INVALID;
constexpr int kPictureFlagOutOfRange = KELVKB_PICTURE_FLAG_OUT_OF_RANGE;

// Colours.
constexpr int kZoneOutOfRange = KELVKB_ZONE_OUT_OF_RANGE;
constexpr int kOutputMissing = KELVKB_OUTPUT_MISSING;
constexpr int kColourSendFailed = KELVKB_COLOUR_SEND_FAILED;
constexpr int kColourReplyUnread = KELVKB_COLOUR_REPLY_UNREAD;
constexpr int kColourReplyMismatch = KELVKB_COLOUR_REPLY_MISMATCH;

// Key light and welcome setup.
constexpr int kArgumentOutOfRange = KELVKB_ARGUMENT_OUT_OF_RANGE;
constexpr int kSingleSendFailed = KELVKB_COMMAND_NOT_SENT;

} // namespace kblight
