// Prints the Windows family that NUV's DetectOsFamily finds in this process: a program
// with NUV's manifest, so it sees the version NUV sees.
#include "app/OsFamily.h"

#include <cstdio>
#include <string>

int wmain() {
    const std::wstring family(nuv::OsFamilyText(DetectOsFamily()));
    std::printf("OsFamily=%ls\n", family.c_str());
    return 0;
}
