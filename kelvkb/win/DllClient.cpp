#include "kelvkb/win/DllClient.h"

#include <windows.h>

namespace kelvkb {

// The exports' types as the library's header declares them (__stdcall on x86).
struct DllClient::Exports {
    int(KELVKB_CALL* InitialDLL)();
    int(KELVKB_CALL* GetMEKBTYPE)();
    int(KELVKB_CALL* GetBacklight)();
    int(KELVKB_CALL* SetBacklight)(std::uint32_t);
    int(KELVKB_CALL* GET_Firmware_Version)(std::uint8_t*, std::uint8_t*, std::uint8_t*);
    int(KELVKB_CALL* SET_LED_Type)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                   std::uint32_t, std::uint32_t, std::uint32_t);
    int(KELVKB_CALL* GET_LED_Type)(std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                                   std::uint8_t*, std::uint8_t*);
    int(KELVKB_CALL* Set_Color)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                std::uint32_t);
    int(KELVKB_CALL* Set_key_Color)(std::uint32_t, std::uint32_t);
    int(KELVKB_CALL* Welcome_LED_setup)(std::uint32_t, std::uint32_t);
    int(KELVKB_CALL* Recovery_Data)();
    int(KELVKB_CALL* Set_User_Picture)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                       const PictureItem*);
    int(KELVKB_CALL* Get_User_Picture)(std::uint32_t, std::uint8_t*);
    int(KELVKB_CALL* iSetWelColor_14H)(WelcomeRequest*);
    int(KELVKB_CALL* SwitchLight)(std::uint32_t, LightingRequest*);
    int(KELVKB_CALL* Set_Row_LED)(std::uint32_t, std::uint32_t, std::uint32_t, const ZoneColour*,
                                  std::uint32_t);
};

namespace {

// "error 5: Access is denied."
std::string errorText(DWORD error) {
    std::string text = "system error " + std::to_string(error);
    char* message = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&message), 0, nullptr);
    if (length != 0 && message != nullptr) {
        std::string said(message, length);
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) {
            said.pop_back();
        }
        text += ": " + said;
    }
    LocalFree(message);
    return text;
}

std::wstring besideThisProgram(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(L'\\') + 1);
    return path + name;
}

template <typename Function> bool bind(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

} // namespace

std::unique_ptr<DllClient> DllClient::load(std::string& error) {
    // The full path: only the library beside kelvkb.exe, never one found on the search path.
    const std::wstring path = besideThisProgram(L"KELVKB_DLL.dll");
    win::UniqueModule module(LoadLibraryW(path.c_str()));
    if (!module) {
        error = "KELVKB_DLL.dll could not be loaded from kelvkb.exe's folder (" +
                errorText(GetLastError()) + ")";
        return nullptr;
    }
    auto exports = std::make_unique<Exports>();
    const HMODULE m = module.get();
    const char* missing = nullptr;
    const auto need = [&](const char* name, auto& function) {
        if (!missing && !bind(m, name, function)) {
            missing = name;
        }
    };
    need("KELVDLL_InitialDLL", exports->InitialDLL);
    need("KELVDLL_GetMEKBTYPE", exports->GetMEKBTYPE);
    need("KELVDLL_GetBacklight", exports->GetBacklight);
    need("KELVDLL_SetBacklight", exports->SetBacklight);
    need("KELVDLL_GET_Firmware_Version", exports->GET_Firmware_Version);
    need("KELVDLL_SET_LED_Type", exports->SET_LED_Type);
    need("KELVDLL_GET_LED_Type", exports->GET_LED_Type);
    need("KELVDLL_Set_Color", exports->Set_Color);
    need("KELVDLL_Set_key_Color", exports->Set_key_Color);
    need("KELVDLL_Welcome_LED_setup", exports->Welcome_LED_setup);
    need("KELVDLL_Recovery_Data", exports->Recovery_Data);
    need("KELVDLL_Set_User_Picture", exports->Set_User_Picture);
    need("KELVDLL_Get_User_Picture", exports->Get_User_Picture);
    need("KELVDLL_iSetWelColor_14H", exports->iSetWelColor_14H);
    need("KELVDLL_SwitchLight", exports->SwitchLight);
    need("KELVDLL_Set_Row_LED", exports->Set_Row_LED);
    if (missing) {
        error = std::string("KELVKB_DLL.dll has no export ") + missing;
        return nullptr;
    }
    return std::make_unique<DllClient>(std::move(module), std::move(exports));
}

DllClient::DllClient(win::UniqueModule module, std::unique_ptr<Exports> exports)
    : m_module(std::move(module)), m_exports(std::move(exports)) {}

DllClient::~DllClient() = default;

template <typename Function, typename... Arguments>
int DllClient::call(Function function, Arguments... arguments) {
    SetLastError(ERROR_SUCCESS);
    const int result = function(arguments...);
    m_lastError = GetLastError();
    return result;
}

int DllClient::InitialDLL() {
    return call(m_exports->InitialDLL);
}
int DllClient::GetMEKBTYPE() {
    return call(m_exports->GetMEKBTYPE);
}
int DllClient::GetBacklight() {
    return call(m_exports->GetBacklight);
}
int DllClient::SetBacklight(std::uint32_t level) {
    return call(m_exports->SetBacklight, level);
}
int DllClient::GET_Firmware_Version(std::uint8_t* first, std::uint8_t* second,
                                    std::uint8_t* third) {
    return call(m_exports->GET_Firmware_Version, first, second, third);
}
int DllClient::SET_LED_Type(std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                            std::uint32_t brightness, std::uint32_t colour, std::uint32_t direction,
                            std::uint32_t flag) {
    return call(m_exports->SET_LED_Type, target, mode, speed, brightness, colour, direction, flag);
}
int DllClient::GET_LED_Type(std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                            std::uint8_t* brightness, std::uint8_t* colour,
                            std::uint8_t* direction) {
    return call(m_exports->GET_LED_Type, target, mode, speed, brightness, colour, direction);
}
int DllClient::Set_Color(std::uint32_t zone, std::uint32_t first, std::uint32_t second,
                         std::uint32_t third, std::uint32_t flag) {
    return call(m_exports->Set_Color, zone, first, second, third, flag);
}
int DllClient::Set_key_Color(std::uint32_t led, std::uint32_t state) {
    return call(m_exports->Set_key_Color, led, state);
}
int DllClient::Welcome_LED_setup(std::uint32_t enable, std::uint32_t value) {
    return call(m_exports->Welcome_LED_setup, enable, value);
}
int DllClient::Recovery_Data() {
    return call(m_exports->Recovery_Data);
}
int DllClient::Set_User_Picture(std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                                std::uint32_t target, const PictureItem* items) {
    return call(m_exports->Set_User_Picture, slot, flag, count, target, items);
}
int DllClient::Get_User_Picture(std::uint32_t slot, std::uint8_t* out) {
    return call(m_exports->Get_User_Picture, slot, out);
}
int DllClient::iSetWelColor_14H(WelcomeRequest* request) {
    return call(m_exports->iSetWelColor_14H, request);
}
int DllClient::SwitchLight(std::uint32_t on, LightingRequest* request) {
    return call(m_exports->SwitchLight, on, request);
}
int DllClient::Set_Row_LED(std::uint32_t run, std::uint32_t mode, std::uint32_t speed,
                           const ZoneColour* colours, std::uint32_t variant) {
    return call(m_exports->Set_Row_LED, run, mode, speed, colours, variant);
}

std::string DllClient::systemError() {
    return m_lastError == ERROR_SUCCESS ? std::string() : errorText(m_lastError);
}

EffectEnd DllClient::awaitEffect(StopSignal& stop) {
    stop.waitUntil([] { return false; });
    return EffectEnd::Stopped;
}

} // namespace kelvkb
