// A library file loaded from the folder of the test program.
#pragma once

#include <windows.h>

#include <string>

namespace kblight::test {

// The file at this path relative to the folder of the running program.
std::wstring besideProgram(const wchar_t* relativePath);

// FreeLibrary on a thread of its own; false when it did not return within the limit.
bool unloadWithin(HMODULE module, DWORD limitMs);

template <class Function> Function bound(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace kblight::test
