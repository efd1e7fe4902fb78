#include "wndclass/WinApp.h"

#include "common/win/ModulePath.h"
#include "common/win/RegistryDword.h"
#include "common/win/UniqueHandle.h"

namespace {

CWinApp* g_app = nullptr;

std::wstring ModuleBaseName(HINSTANCE instance) {
    std::wstring name = win::ModulePath(instance).value_or(std::wstring());
    const auto slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    const auto dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) {
        name.erase(dot);
    }
    return name;
}

} // namespace

CWinApp::CWinApp(const wchar_t* appName) : m_appName(appName ? appName : L"") {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

CWinApp* AfxGetApp() {
    return g_app;
}

BOOL CWinApp::InitInstance() {
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART) {
        RegisterApplicationRestart(nullptr, 0);
    }
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::SetRegistryKey(const wchar_t* registryKey) {
    m_registryKey = registryKey ? registryKey : L"";
}

std::wstring CWinApp::SectionPath(const wchar_t* section) const {
    return L"Software\\" + m_registryKey + L"\\" + m_appName + L"\\" + section;
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    if (m_registryKey.empty()) {
        return static_cast<UINT>(defaultValue);
    }
    return win::ReadRegistryDword(HKEY_CURRENT_USER, SectionPath(section).c_str(), entry)
        .value_or(static_cast<UINT>(defaultValue));
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) {
    if (m_registryKey.empty()) {
        return FALSE;
    }
    win::UniqueRegKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return FALSE;
    }
    const DWORD data = static_cast<DWORD>(value);
    return RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof data) == ERROR_SUCCESS;
}

int AfxWinMain(HINSTANCE instance) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return -1;
    }
    app->m_hInstance = instance;
    if (app->m_appName.empty()) {
        app->m_appName = ModuleBaseName(instance);
    }
    // The programs on this layer do their work inside InitInstance (a modal dialog)
    // and have no application message loop; ExitInstance ends them either way.
    app->InitInstance();
    return app->ExitInstance();
}
