// NUV's binding of the keyboard lighting library KELVKB_DLL.dll, for the backlight
// popup: two of its exports, bound by name at run time, and the backlight scale its
// firmware query reports. The library stays loaded until the program ends.
#pragma once

#include "kblight/include/KELVKB_DLL.h"

#include <windows.h>

class KeyboardLibrary {
public:
    // The library's exports, in the calling convention its header names (the Windows
    // API's, which on x86 differs from the compiler's default).
    using GetBacklightFn = int(KELVKB_CALL*)();
    using GetFirmwareVersionFn = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*);

    // Loads the library (its own start-up looks for the lighting controller), binds both
    // exports and reads the backlight scale. A missing library or export stays null.
    void Bind();

    bool CanReadBacklight() const { return m_pfnGetBacklight != nullptr; }
    // What KELVDLL_GetBacklight returns; only while CanReadBacklight.
    int GetBacklight() const { return m_pfnGetBacklight(); }
    // 1 selects the short backlight scale; 0 until the firmware query answers.
    unsigned char BacklightScale() const { return m_backlightScale; }

private:
    // Never freed: the program keeps the library until it exits.
    HMODULE m_hKbLib = nullptr;
    GetBacklightFn m_pfnGetBacklight = nullptr;
    GetFirmwareVersionFn m_pfnGetFirmwareVersion = nullptr;
    unsigned char m_backlightScale = 0;
};
