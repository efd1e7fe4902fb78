// The stand-in NUVAPI.dll as the maker builds it: class CNUVAPI exported under Microsoft's
// C++ ABI (clang in Microsoft mode, no C runtime). Each member forwards to the stand-in's
// service (StandinForwarding.h).
//
// Built without GetMute when NUVAPI_WITHOUT_GETMUTE is defined: a library that lacks a member.

#include "StandinForwarding.h"

class __declspec(dllexport) CNUVAPI {
public:
    CNUVAPI();
    ~CNUVAPI();

    int SetMainHandle(HWND hwnd);
    int InitAPI();
    int InitAudio();
    int InitWMI();
    int ExecMethod(unsigned long long selector, unsigned int* state);
    int WriteMethod(unsigned long long value);
    int StartNUVAPIEvent();
    int StopNUVAPIEvent();
    int GetVolume();
    int GetBrightness();
#ifndef NUVAPI_WITHOUT_GETMUTE
    int GetMute();
#endif

private:
    void* m_service;
};

CNUVAPI::CNUVAPI() : m_service(Standin().create ? Standin().create() : nullptr) {}

CNUVAPI::~CNUVAPI() {
    if (Standin().destroy) {
        Standin().destroy(m_service);
    }
}

int CNUVAPI::SetMainHandle(HWND hwnd) {
    return Call(Standin().setMainHandle, m_service, hwnd);
}

int CNUVAPI::InitAPI() {
    return Call(Standin().initAPI, m_service);
}

int CNUVAPI::InitAudio() {
    return Call(Standin().initAudio, m_service);
}

int CNUVAPI::InitWMI() {
    return Call(Standin().initWMI, m_service);
}

int CNUVAPI::ExecMethod(unsigned long long selector, unsigned int* state) {
    return Call(Standin().execMethod, m_service, selector, state);
}

int CNUVAPI::WriteMethod(unsigned long long value) {
    return Call(Standin().writeMethod, m_service, value);
}

int CNUVAPI::StartNUVAPIEvent() {
    return Call(Standin().startEvents, m_service);
}

int CNUVAPI::StopNUVAPIEvent() {
    return Call(Standin().stopEvents, m_service);
}

int CNUVAPI::GetVolume() {
    return Call(Standin().getVolume, m_service);
}

int CNUVAPI::GetBrightness() {
    return Call(Standin().getBrightness, m_service);
}

#ifndef NUVAPI_WITHOUT_GETMUTE
int CNUVAPI::GetMute() {
    return Call(Standin().getMute, m_service);
}
#endif

// The library's entry point: nothing to set up.
extern "C" int __stdcall NuvapiEntry(void*, unsigned long, void*) {
    return 1;
}
