// Result codes of the lighting exports.
#pragma once

namespace kblight {

constexpr int kDone = 240;
// DeviceReady is 0 (for the backlight exports: the status could not be read).
constexpr int kNotReady = -1;
// The command could not be sent, or a query failed.
constexpr int kSendFailed = 2;

// KELVDLL_SET_LED_Type: the first argument out of range, in argument order.
constexpr int kTargetOutOfRange = 10;
constexpr int kModeOutOfRange = 11;
constexpr int kSpeedOutOfRange = 12;
constexpr int kBrightnessOutOfRange = 13;
constexpr int kColourOutOfRange = 14;
constexpr int kDirectionOutOfRange = 15;

// Pictures.
constexpr int kPictureNotWritten = 3;
constexpr int kPictureReplyUnread = 3;
constexpr int kPictureReplyMismatch = 4;
constexpr int kPictureNotRead = 5;
constexpr int kPictureArgumentInvalid = 20;
constexpr int kPictureFlagOutOfRange = 21;

// Colours.
constexpr int kZoneOutOfRange = 30;
constexpr int kOutputMissing = 32;
constexpr int kColourSendFailed = -4;
constexpr int kColourReplyUnread = -5;
constexpr int kColourReplyMismatch = -6;

// Key light and welcome setup.
constexpr int kArgumentOutOfRange = -3;
constexpr int kSingleSendFailed = -4;

} // namespace kblight
