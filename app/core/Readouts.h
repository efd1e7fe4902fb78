// The level readouts' text and picture names. They hold any 32-bit level: the picture
// number is worked out in 64-bit arithmetic and nothing is clamped.
#pragma once

#include "common/core/OsFamily.h"

#include <string>

namespace nuv {

// The volume, brightness and mute readouts act only on Windows 7.
bool ReadoutsShownOn(OsFamily family);

// "45%" for 45.
std::wstring PercentText(int level);

// (level + 10) / 11, truncated toward zero: 0 for 0, 1 for 1-11, ..., 10 for 100.
int LevelPictureNumber(int level);

// "volume_5.png" and "brightness_5.png" for a level of 45.
std::wstring VolumePictureName(int level);
std::wstring BrightnessPictureName(int level);

constexpr wchar_t kMutePicture[] = L"volume_mute.png";
// The mute readout lets the service settle before it asks for the mute state.
constexpr unsigned kMuteSettleMs = 100;

} // namespace nuv
