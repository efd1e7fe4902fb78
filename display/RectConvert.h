// Between Win32 rectangles and the platform-free ones of the bar's arithmetic.
#pragma once

#include "display/core/Rect.h"

#include <windows.h>

namespace nuv {

inline Rect ToRect(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

inline RECT ToRECT(const Rect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace nuv
