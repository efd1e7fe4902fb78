// Resource ids of NUV.exe.
#pragma once

// The popup and the controller share this template; the indicator bar's frame and
// top layer share the other.
#define IDD_NUV_DIALOG 103
#define IDD_HINT_DIALOG 130
// The bar background picture, resource type "PNG".
#define IDB_BAR_BACKGROUND 131
