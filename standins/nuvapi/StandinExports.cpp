// NUVAPI_StandIn.dll: the stand-in's service behind a C interface, so that a library of
// another compiler's ABI can forward to it. No exception leaves a function.
#include "standins/nuvapi/StandinExports.h"

#include "standins/nuvapi/StandinService.h"

namespace {

nuvapi::StandinService* AsService(void* service) {
    return static_cast<nuvapi::StandinService*>(service);
}

// The member's result, or 0 for a null service or a failure inside it.
template <typename... Parameters, typename... Arguments>
int Forward(void* service, int (nuvapi::StandinService::*member)(Parameters...),
            Arguments... arguments) {
    if (!service) {
        return 0;
    }
    try {
        return (AsService(service)->*member)(arguments...);
    } catch (...) {
        return 0;
    }
}

} // namespace

extern "C" {

__declspec(dllexport) void* NuvStandinCreate() {
    try {
        return new nuvapi::StandinService;
    } catch (...) {
        return nullptr;
    }
}

__declspec(dllexport) void NuvStandinDestroy(void* service) {
    try {
        delete AsService(service);
    } catch (...) {
    }
}

__declspec(dllexport) int NuvStandinSetMainHandle(void* service, HWND hwnd) {
    return Forward(service, &nuvapi::StandinService::SetMainHandle, hwnd);
}

__declspec(dllexport) int NuvStandinInitAPI(void* service) {
    return Forward(service, &nuvapi::StandinService::InitAPI);
}

__declspec(dllexport) int NuvStandinInitAudio(void* service) {
    return Forward(service, &nuvapi::StandinService::InitAudio);
}

__declspec(dllexport) int NuvStandinInitWMI(void* service) {
    return Forward(service, &nuvapi::StandinService::InitWMI);
}

__declspec(dllexport) int NuvStandinExecMethod(void* service, unsigned long long selector,
                                               unsigned int* state) {
    return Forward(service, &nuvapi::StandinService::ExecMethod, selector, state);
}

__declspec(dllexport) int NuvStandinWriteMethod(void* service, unsigned long long value) {
    return Forward(service, &nuvapi::StandinService::WriteMethod, value);
}

__declspec(dllexport) int NuvStandinStartNUVAPIEvent(void* service) {
    return Forward(service, &nuvapi::StandinService::StartNUVAPIEvent);
}

__declspec(dllexport) int NuvStandinStopNUVAPIEvent(void* service) {
    return Forward(service, &nuvapi::StandinService::StopNUVAPIEvent);
}

__declspec(dllexport) int NuvStandinGetVolume(void* service) {
    return Forward(service, &nuvapi::StandinService::GetVolume);
}

__declspec(dllexport) int NuvStandinGetBrightness(void* service) {
    return Forward(service, &nuvapi::StandinService::GetBrightness);
}

__declspec(dllexport) int NuvStandinGetMute(void* service) {
    return Forward(service, &nuvapi::StandinService::GetMute);
}
}
