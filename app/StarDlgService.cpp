// The controller's binding of the service library and of the keyboard lighting library.
#include "app/StarDlg.h"

#include "app/ProgramLibrary.h"
#include "app/ServiceFaultReport.h"

namespace {

constexpr unsigned long long kStateQuery = 0x1000000047BULL;
constexpr unsigned long long kStatusQuery = 0x1000000045BULL;
constexpr unsigned int kRadioOnBits = 0xE0;
constexpr unsigned int kCameraOnBit = 0x10;
constexpr unsigned int kTouchpadOffBit = 0x02;
constexpr unsigned int kPowerSavingOnBit = 0x01;

constexpr wchar_t kKeyboardLibrary[] = L"KELVKB_DLL.dll";

// An export's address as the function type it has; null when the export is missing.
template <typename Function> Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void CStarDlg::InitService() {
    // A library NUV cannot use is not the service saying "unsupported": the user learns
    // which file and why, and nothing in it is called.
    if (!m_api.FaultMessage().empty()) {
        ReportUnusableLibrary(m_hWnd, m_api.FaultMessage());
        OnCancel();
        return;
    }
    m_api.SetMainHandle(m_hWnd);
    m_api.InitAPI();
    m_api.InitAudio();
    m_api.InitWMI();

    unsigned int state = 0;
    if (m_api.ExecMethod(kStateQuery, &state) == 0) {
        MessageBox(L"     No Support!     ", L"NUV", MB_OK | MB_ICONWARNING);
        OnCancel();
        return;
    }
    // The bar is hidden while it is filled; InitIndicatorBar sizes and shows it.
    auto add = [this](const wchar_t* picture, int id, const wchar_t* tooltip) {
        AddIndicator(ImageFolder + picture, id, tooltip);
    };
    if (state & kRadioOnBits) {
        add(L"radio.png", 217, L"Radio On");
    }
    if (state & kCameraOnBit) {
        add(L"camera.png", 207, L"Camera On");
    }
    if (state & kTouchpadOffBit) {
        add(L"touchpad.png", 204, L"TouchPad Off");
    }
    m_api.ExecMethod(kStatusQuery, &state);
    if (state & kPowerSavingOnBit) {
        add(L"power.png", 201, L"Power Saving On");
    }
    ShowCapsLock(1);
    ShowNumLock(1);
    ShowScrollLock(1);
    m_api.StartNUVAPIEvent();
}

void CStarDlg::BindKeyboardLibrary() {
    m_backlightScale = 0;
    // Ours, beside the program, and no other; it stays loaded until the program ends, and
    // its own start-up looks for the lighting controller.
    m_hKbLib = LoadProgramLibrary(ProgramFile(kKeyboardLibrary)).release();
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
