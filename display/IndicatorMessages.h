// Messages of the indicator bar.
#pragma once

#include <windows.h>

// Posted by an image button to its parent when a press on it is released on it;
// wParam is the button's control id (the IndicatorId), lParam 0.
constexpr UINT WM_INDICATOR_CLICK = WM_USER + 0x214;
