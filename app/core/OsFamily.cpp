#include "app/core/OsFamily.h"

namespace nuv {

std::wstring OsFamilyFor(unsigned major, unsigned minor,
                         const std::optional<std::wstring>& productName) {
    std::wstring family;
    if (major == 6) {
        if (minor == 1) {
            family = L"WIN7";
        } else if (minor >= 2) {
            family = L"WIN8";
        }
    }
    if (productName && productName->compare(0, 10, L"Windows 10") == 0) {
        family = L"WIN10";
    }
    return family;
}

} // namespace nuv
