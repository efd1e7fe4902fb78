// The stand-in NUVAPI.dll as the maker builds it: class CNUVAPI exported under Microsoft's
// C++ ABI (clang in Microsoft mode, no C runtime). Each member forwards to the stand-in's
// service in NUVAPI_StandIn.dll (standins/nuvapi/StandinExports.h), which is loaded from the
// program's folder at the first construction and stays loaded: its pipe thread runs there.
// Without it every member answers 0, as an unusable service does.
//
// Built without GetMute when NUVAPI_WITHOUT_GETMUTE is defined: a library that lacks a member.

extern "C" __declspec(dllimport) void* __stdcall LoadLibraryW(const wchar_t* name);
extern "C" __declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);

struct HWND__;
typedef HWND__* HWND;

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
