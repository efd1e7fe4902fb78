#include "app/NUVApp.h"

#include "app/ProgramExit.h"
#include "app/ProgramLibrary.h"
#include "app/StarDlg.h"
#include "display/NUVDlg.h"
#include "resources/resource.h"

#include <commctrl.h>
#include <objidl.h>

#include <gdiplus.h>

CNUVApp theApp;

namespace {

constexpr wchar_t kInstanceMutex[] = L"VORNNUV";
constexpr int kMissingPosition = -1;
constexpr int kDefaultPosition = 100;

} // namespace

CNUVApp::CNUVApp() {
    // Before anything loads: the program runs elevated.
    RestrictLibrarySearch();
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

BOOL CNUVApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();

    m_instanceMutex.reset(CreateMutexW(nullptr, TRUE, kInstanceMutex));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // A second instance ends at once, without any window or message.
        m_instanceMutex.reset();
        return FALSE;
    }
    if (m_instanceMutex) {
        ReleaseMutex(m_instanceMutex.get());
    }

    WriteProfileDefaults();

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);

    CStarDlg controller;
    m_pMainWnd = &controller;

    m_pPopup = new CNUVDlg;
    if (!m_pPopup->Create(IDD_NUV_DIALOG, m_pMainWnd)) {
        delete m_pPopup;
        m_pPopup = nullptr;
    }
    controller.SetPopup(m_pPopup);

    controller.DoModal();

    if (m_pPopup) {
        m_pPopup->DestroyWindow();
        m_pPopup = nullptr;
    }
    m_pMainWnd = nullptr;
    return FALSE;
}

int CNUVApp::ExitInstance() {
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    CWinApp::ExitInstance();
    // Why the program ended (app/core/ProgramExitCode.h): 0 after a normal close.
    return ProgramExitCodeValue();
}

void CNUVApp::WriteProfileDefaults() {
    SetRegistryKey(L"VORN");
    for (const wchar_t* entry : {L"Left", L"Top"}) {
        if (static_cast<int>(GetProfileInt(L"Position", entry, kMissingPosition)) ==
            kMissingPosition) {
            WriteProfileInt(L"Position", entry, kDefaultPosition);
        }
    }
    WriteProfileInt(L"State", L"Desktop", 0);
}
