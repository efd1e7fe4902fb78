// The application object of the window-class layer: one global instance per program,
// its start-up run from the program's entry, and its registry profile of integer
// values under HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
#pragma once

#include <windows.h>

#include <string>

class CWnd;

class CWinApp {
public:
    // Without a name the application is named after the program file's base name.
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    void SetRegistryKey(const wchar_t* registryKey);
    // The stored REG_DWORD value, or the default when the entry or section is missing.
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    // AFX_RESTART_MANAGER_SUPPORT_RESTART (1) registers the program for restart.
    DWORD m_dwRestartManagerSupportFlags = 0;

private:
    friend int AfxWinMain(HINSTANCE instance);
    std::wstring SectionPath(const wchar_t* section) const;

    std::wstring m_appName;
    std::wstring m_registryKey;
};

constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

CWinApp* AfxGetApp();

// The program's start: runs the application's InitInstance and returns its exit code.
int AfxWinMain(HINSTANCE instance);
