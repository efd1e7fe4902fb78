// The hid.dll declarations; MinGW's headers for them lack C linkage for C++.
#pragma once

#include <windows.h>

extern "C" {
#include <hidsdi.h> // brings hidpi.h after the types it needs
}
