#include "app/KeyboardLibrary.h"

#include "app/ProgramLibrary.h"

namespace {

constexpr wchar_t kKeyboardLibrary[] = L"KELVKB_DLL.dll";

// An export's address as the function type it has; null when the export is missing.
template <typename Function> Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void KeyboardLibrary::Bind() {
    m_backlightScale = 0;
    // Ours, beside the program, and no other: NUV runs elevated.
    const std::optional<std::wstring> path = ProgramFile(kKeyboardLibrary);
    if (!path) {
        return;
    }
    m_hKbLib = LoadProgramLibrary(*path).release();
    if (!m_hKbLib) {
        return;
    }
    m_pfnGetBacklight = Export<GetBacklightFn>(m_hKbLib, "KELVDLL_GetBacklight");
    m_pfnGetFirmwareVersion =
        Export<GetFirmwareVersionFn>(m_hKbLib, "KELVDLL_GET_Firmware_Version");
    if (m_pfnGetFirmwareVersion) {
        // The third byte selects the backlight scale; without an answer it stays 0.
        uint8_t first = 0;
        uint8_t second = 0;
        uint8_t third = 0;
        if (m_pfnGetFirmwareVersion(&first, &second, &third) == KELVKB_DONE) {
            m_backlightScale = third;
        }
    }
}
