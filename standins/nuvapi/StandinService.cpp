// Development and test double of the maker's service. Its state comes from the
// configuration key (StandinConfig.h), every call (and the object's construction and
// destruction) is written to the record file, and notifications are posted when a test or
// the demo asks through the control pipe.
#include "standins/nuvapi/StandinService.h"

#include "standins/nuvapi/CallRecorder.h"
#include "standins/nuvapi/ControlServer.h"
#include "standins/nuvapi/StandinConfig.h"
#include "standins/nuvapi/core/CallRecord.h"

#include <atomic>

namespace {

constexpr unsigned long long kStateQuery = 0x1000000047BULL;
constexpr unsigned long long kStatusQuery = 0x1000000045BULL;

} // namespace

namespace nuvapi {

struct StandinService::Impl {
    std::atomic<HWND> mainWindow{nullptr};
    ControlServer server;
};

StandinService::StandinService() : m_impl(std::make_unique<Impl>()) {
    RecordCall("CNUVAPI");
}

StandinService::~StandinService() {
    m_impl.reset(); // the service's state goes before the destruction is recorded
    RecordCall("~CNUVAPI");
}

int StandinService::SetMainHandle(HWND hwnd) {
    RecordCall("SetMainHandle");
    m_impl->mainWindow = hwnd;
    return 1;
}

int StandinService::InitAPI() {
    RecordCall("InitAPI");
    // A service slow to start ("InitAPIDelayMs"): lets a test act between the program's
    // start-up and the rest of its service set-up.
    const int delay = ReadConfigNumber(L"InitAPIDelayMs", 0);
    if (delay > 0) {
        Sleep(static_cast<DWORD>(delay));
    }
    return 1;
}

int StandinService::InitAudio() {
    RecordCall("InitAudio");
    return 1;
}

int StandinService::InitWMI() {
    RecordCall("InitWMI");
    return 1;
}

int StandinService::ExecMethod(unsigned long long selector, unsigned int* state) {
    RecordCall(ExecMethodRecord(selector));
    if (!state) {
        return 0;
    }
    if (selector == kStateQuery) {
        if (ReadConfigNumber(L"Support", 1) == 0) {
            return 0;
        }
        *state = static_cast<unsigned int>(ReadConfigNumber(L"Status47B", 0));
        return 1;
    }
    if (selector == kStatusQuery) {
        *state = static_cast<unsigned int>(ReadConfigNumber(L"Status45B", 0));
        return 1;
    }
    return 0;
}

int StandinService::WriteMethod(unsigned long long value) {
    RecordCall(WriteMethodRecord(value));
    return 1;
}

int StandinService::StartNUVAPIEvent() {
    RecordCall("StartNUVAPIEvent");
    return m_impl->server.Start(m_impl->mainWindow) ? 1 : 0;
}

int StandinService::StopNUVAPIEvent() {
    RecordCall("StopNUVAPIEvent");
    m_impl->server.Stop();
    return 1;
}

int StandinService::GetVolume() {
    RecordCall("GetVolume");
    return ReadConfigNumber(L"Volume", 50);
}

int StandinService::GetBrightness() {
    RecordCall("GetBrightness");
    return ReadConfigNumber(L"Brightness", 50);
}

int StandinService::GetMute() {
    RecordCall("GetMute");
    return ReadConfigNumber(L"Mute", 0);
}

} // namespace nuvapi
