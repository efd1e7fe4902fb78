#include "kblight/win/WinSleeper.h"

#include <windows.h>

namespace kblight {

void WinSleeper::pause(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

} // namespace kblight
