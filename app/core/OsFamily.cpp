#include "app/core/OsFamily.h"

namespace nuv {

std::wstring_view OsFamilyText(OsFamily family) {
    switch (family) {
    case OsFamily::Win7:
        return L"WIN7";
    case OsFamily::Win8:
        return L"WIN8";
    case OsFamily::Win10:
        return L"WIN10";
    case OsFamily::Unknown:
        break;
    }
    return L"";
}

OsFamily OsFamilyFor(unsigned major, unsigned minor,
                     const std::optional<std::wstring>& productName) {
    OsFamily family = OsFamily::Unknown;
    if (major == 6) {
        if (minor == 1) {
            family = OsFamily::Win7;
        } else if (minor >= 2) {
            family = OsFamily::Win8;
        }
    }
    if (productName && productName->compare(0, 10, L"Windows 10") == 0) {
        family = OsFamily::Win10;
    }
    return family;
}

} // namespace nuv
