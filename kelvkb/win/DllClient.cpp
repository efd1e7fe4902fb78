#include "kelvkb/win/DllClient.h"

#include <windows.h>

namespace kelvkb {

// The exports, with their types as the library's header declares them (__stdcall on x86).
struct DllClient::Exports {
#define KELVKB_DLL_EXPORT(result, name, parameters, arguments, failure, work)                      \
    result(KBLIGHT_EXPORT_CALL* name) parameters;
    KBLIGHT_EXPORTS(KELVKB_DLL_EXPORT)
#undef KELVKB_DLL_EXPORT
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
#define KELVKB_DLL_EXPORT(result, name, parameters, arguments, failure, work)                      \
    need("KELVDLL_" #name, exports->name);
    KBLIGHT_EXPORTS(KELVKB_DLL_EXPORT)
#undef KELVKB_DLL_EXPORT
    if (missing) {
        error = std::string("KELVKB_DLL.dll has no export ") + missing;
        return nullptr;
    }
    return std::make_unique<DllClient>(std::move(module), std::move(exports));
}

DllClient::DllClient(win::UniqueModule module, std::unique_ptr<Exports> exports)
    : m_module(std::move(module)), m_exports(std::move(exports)) {}

DllClient::~DllClient() = default;

template <typename Function> auto DllClient::call(Function function) {
    return [this, function](auto... arguments) {
        SetLastError(ERROR_SUCCESS);
        const int result = function(arguments...);
        m_lastError = GetLastError();
        return result;
    };
}

#define KELVKB_DLL_EXPORT(result, name, parameters, arguments, failure, work)                      \
    result DllClient::name parameters {                                                            \
        return call(m_exports->name) arguments;                                                    \
    }
KBLIGHT_EXPORTS(KELVKB_DLL_EXPORT)
#undef KELVKB_DLL_EXPORT

std::string DllClient::systemError() {
    return m_lastError == ERROR_SUCCESS ? std::string() : errorText(m_lastError);
}

EffectEnd DllClient::awaitEffect(StopSignal& stop) {
    stop.waitUntil([] { return false; });
    return EffectEnd::Stopped;
}

} // namespace kelvkb
