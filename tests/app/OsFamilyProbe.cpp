// Prints the Windows family that NUV's DetectOsFamily finds in this process: a program
// with NUV's manifest, so it sees the version NUV sees.
#include "app/OsFamily.h"

#include <cstdio>

int wmain() {
    DetectOsFamily();
    std::printf("OsFamily=%ls\n", OsFamily.c_str());
    return 0;
}
