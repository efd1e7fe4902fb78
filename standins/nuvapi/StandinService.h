// The stand-in's service object: the logic behind the stand-in NUVAPI.dll's class CNUVAPI,
// one member for each member of the maker's class. Every call comes from the program's GUI
// thread; int results are non-zero on success.
#pragma once

#include <windows.h>

#include <memory>

// Posted to the window given to SetMainHandle: wParam 0 carries an event code in
// lParam, wParam 1 asks the program to re-initialise its audio access.
constexpr UINT WM_SERVICE_NOTIFY = WM_USER + 200;

namespace nuvapi {

class StandinService {
public:
    StandinService();
    ~StandinService();
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    int SetMainHandle(HWND hwnd);
    int InitAPI();
    int InitAudio();
    int InitWMI();
    // selector: query number in the low 32 bits, 0x100 in the high 32 bits.
    int ExecMethod(unsigned long long selector, unsigned int* state);
    // value: bits 0-15 method 0x045B, bits 16-31 the new status word.
    int WriteMethod(unsigned long long value);
    int StartNUVAPIEvent();
    int StopNUVAPIEvent();
    int GetVolume();
    int GetBrightness();
    int GetMute();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace nuvapi
