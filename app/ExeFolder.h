// The folder of the program file.
#pragma once

#include <string>

// The program file's full path up to and including its last backslash; empty when the
// path holds no backslash.
std::wstring GetExeFolder();
