// Development and test double of the maker's service library. Its state comes from
// the configuration key (StandinConfig.h), every call is written to the record file,
// and notifications are posted when a test or the demo asks through the control pipe.
#define NUVAPI_BUILDING
#include "standins/nuvapi/NUVAPI.h"

#include "standins/nuvapi/CallRecorder.h"
#include "standins/nuvapi/ControlServer.h"
#include "standins/nuvapi/StandinConfig.h"
#include "standins/nuvapi/core/CallRecord.h"

#include <atomic>

namespace {

constexpr unsigned long long kStateQuery = 0x1000000047BULL;
constexpr unsigned long long kStatusQuery = 0x1000000045BULL;

} // namespace

struct CNUVAPI::Impl {
    std::atomic<HWND> mainWindow{nullptr};
    nuvapi::ControlServer server;
};

CNUVAPI::CNUVAPI() : m_impl(new Impl) {}

CNUVAPI::~CNUVAPI() {
    delete m_impl;
}

int CNUVAPI::SetMainHandle(HWND hwnd) {
    nuvapi::RecordCall("SetMainHandle");
    m_impl->mainWindow = hwnd;
    return 1;
}

int CNUVAPI::InitAPI() {
    nuvapi::RecordCall("InitAPI");
    // A service slow to start ("InitAPIDelayMs"): lets a test act between the program's
    // start-up and the rest of its service set-up.
    const int delay = nuvapi::ReadConfigNumber(L"InitAPIDelayMs", 0);
    if (delay > 0) {
        Sleep(static_cast<DWORD>(delay));
    }
    return 1;
}

int CNUVAPI::InitAudio() {
    nuvapi::RecordCall("InitAudio");
    return 1;
}

int CNUVAPI::InitWMI() {
    nuvapi::RecordCall("InitWMI");
    return 1;
}

int CNUVAPI::ExecMethod(unsigned long long selector, unsigned int* state) {
    nuvapi::RecordCall(nuvapi::ExecMethodRecord(selector));
    if (!state) {
        return 0;
    }
    if (selector == kStateQuery) {
        if (nuvapi::ReadConfigNumber(L"Support", 1) == 0) {
            return 0;
        }
        *state = static_cast<unsigned int>(nuvapi::ReadConfigNumber(L"Status47B", 0));
        return 1;
    }
    if (selector == kStatusQuery) {
        *state = static_cast<unsigned int>(nuvapi::ReadConfigNumber(L"Status45B", 0));
        return 1;
    }
    return 0;
}

int CNUVAPI::WriteMethod(unsigned long long value) {
    nuvapi::RecordCall(nuvapi::WriteMethodRecord(value));
    return 1;
}

int CNUVAPI::StartNUVAPIEvent() {
    nuvapi::RecordCall("StartNUVAPIEvent");
    return m_impl->server.Start(m_impl->mainWindow) ? 1 : 0;
}

int CNUVAPI::StopNUVAPIEvent() {
    nuvapi::RecordCall("StopNUVAPIEvent");
    m_impl->server.Stop();
    return 1;
}

int CNUVAPI::GetVolume() {
    nuvapi::RecordCall("GetVolume");
    return nuvapi::ReadConfigNumber(L"Volume", 50);
}

int CNUVAPI::GetBrightness() {
    nuvapi::RecordCall("GetBrightness");
    return nuvapi::ReadConfigNumber(L"Brightness", 50);
}

int CNUVAPI::GetMute() {
    nuvapi::RecordCall("GetMute");
    return nuvapi::ReadConfigNumber(L"Mute", 0);
}
