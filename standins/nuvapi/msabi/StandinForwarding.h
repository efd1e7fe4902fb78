// The stand-in's service as the Microsoft-ABI libraries reach it: NUVAPI_StandIn.dll
// (standins/nuvapi/StandinExports.h), loaded by name from the program's folder at the first
// use and kept loaded (its pipe thread runs there). Without it every call answers 0, as an
// unusable service does. For sources built by clang in Microsoft mode without a C runtime.
#pragma once

extern "C" __declspec(dllimport) void* __stdcall LoadLibraryW(const wchar_t* name);
extern "C" __declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);

struct HWND__;
typedef HWND__* HWND;

namespace {

using Query = int (*)(void*);

struct StandinFunctions {
    void* (*create)();
    void (*destroy)(void*);
    int (*setMainHandle)(void*, HWND);
    Query initAPI;
    Query initAudio;
    Query initWMI;
    int (*execMethod)(void*, unsigned long long, unsigned int*);
    int (*writeMethod)(void*, unsigned long long);
    Query startEvents;
    Query stopEvents;
    Query getVolume;
    Query getBrightness;
    Query getMute;
};

StandinFunctions g_standin;
bool g_loaded = false;

template <typename Function> void Resolve(void* module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(GetProcAddress(module, name));
}

const StandinFunctions& Standin() {
    if (!g_loaded) {
        g_loaded = true;
        if (void* module = LoadLibraryW(L"NUVAPI_StandIn.dll")) {
            Resolve(module, "NuvStandinCreate", g_standin.create);
            Resolve(module, "NuvStandinDestroy", g_standin.destroy);
            Resolve(module, "NuvStandinSetMainHandle", g_standin.setMainHandle);
            Resolve(module, "NuvStandinInitAPI", g_standin.initAPI);
            Resolve(module, "NuvStandinInitAudio", g_standin.initAudio);
            Resolve(module, "NuvStandinInitWMI", g_standin.initWMI);
            Resolve(module, "NuvStandinExecMethod", g_standin.execMethod);
            Resolve(module, "NuvStandinWriteMethod", g_standin.writeMethod);
            Resolve(module, "NuvStandinStartNUVAPIEvent", g_standin.startEvents);
            Resolve(module, "NuvStandinStopNUVAPIEvent", g_standin.stopEvents);
            Resolve(module, "NuvStandinGetVolume", g_standin.getVolume);
            Resolve(module, "NuvStandinGetBrightness", g_standin.getBrightness);
            Resolve(module, "NuvStandinGetMute", g_standin.getMute);
        }
    }
    return g_standin;
}

// The service's answer, or 0 where the stand-in's library lacks the function.
template <typename... Parameters, typename... Arguments>
int Call(int (*function)(void*, Parameters...), void* service, Arguments... arguments) {
    return function ? function(service, arguments...) : 0;
}

} // namespace
