#include "app/core/Readouts.h"

#include <cstdint>

namespace nuv {

bool ReadoutsShownOn(OsFamily family) {
    switch (family) {
    case OsFamily::Win7:
        return true;
    case OsFamily::Win8:
    case OsFamily::Win10:
    case OsFamily::Unknown:
        break;
    }
    return false;
}

std::wstring PercentText(int level) {
    return std::to_wstring(level) + L"%";
}

int LevelPictureNumber(int level) {
    // In 32 bits, level + 10 would overflow near INT_MAX; the quotient always fits.
    return static_cast<int>((static_cast<std::int64_t>(level) + 10) / 11);
}

std::wstring VolumePictureName(int level) {
    return L"volume_" + std::to_wstring(LevelPictureNumber(level)) + L".png";
}

std::wstring BrightnessPictureName(int level) {
    return L"brightness_" + std::to_wstring(LevelPictureNumber(level)) + L".png";
}

} // namespace nuv
