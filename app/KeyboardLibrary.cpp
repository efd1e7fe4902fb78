#include "app/KeyboardLibrary.h"

namespace {

constexpr wchar_t kKeyboardLibrary[] = L"KELVKB_DLL.dll";

// An export's address as the function type it has; null when the export is missing.
template <typename Function> Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void KeyboardLibrary::Bind() {
    m_backlightScale = 0;
    m_hKbLib = LoadLibraryW(kKeyboardLibrary);
    if (!m_hKbLib) {
        return;
    }
    m_pfnGetBacklight = Export<GetBacklightFn>(m_hKbLib, "KELVDLL_GetBacklight");
    m_pfnGetFirmwareVersion =
        Export<GetFirmwareVersionFn>(m_hKbLib, "KELVDLL_GET_Firmware_Version");
    if (m_pfnGetFirmwareVersion) {
        // The library writes the three bytes only when the controller answers.
        unsigned char first = 0;
        unsigned char second = 0;
        m_pfnGetFirmwareVersion(&first, &second, &m_backlightScale);
    }
}
