// Resource ids of NUV.exe.
#pragma once

// The program's icon (the lowest icon id, so the shell shows it for NUV.exe).
#define IDI_NUV 101
// The popup and the controller share this template; the indicator bar's frame and
// top layer share the other.
#define IDD_NUV_DIALOG 103
#define IDD_HINT_DIALOG 130
// The bar background picture, resource type "PNG".
#define IDB_BAR_BACKGROUND 131
