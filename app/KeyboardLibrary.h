// NUV's binding of the keyboard lighting library KELVKB_DLL.dll, for the backlight
// popup: two of its exports, bound by name at run time, and the backlight scale its
// firmware query reports. The library stays loaded until the program ends.
#pragma once

#include <windows.h>

class KeyboardLibrary {
public:
    // The library's exports use the Windows API's calling convention (__stdcall, which
    // on x86 differs from the compiler's default).
    using GetBacklightFn = int(WINAPI*)();
    using GetFirmwareVersionFn = int(WINAPI*)(unsigned char*, unsigned char*, unsigned char*);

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
