// The application object: a single instance per logon session that prepares the
// registry profile and GDI+, creates the popup and runs the hidden controller dialog
// modally; the program ends when the controller ends.
#pragma once

#include "common/win/UniqueHandle.h"
#include "wndclass/WinApp.h"

class CNUVDlg;

class CNUVApp : public CWinApp {
public:
    CNUVApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Writes "Position"/"Left" and "Top" as 100 when missing or -1, and
    // "State"/"Desktop" as 0.
    void WriteProfileDefaults();

    ULONG_PTR m_gdiplusToken = 0;
    // The popup, created before the controller runs; its window owns the object.
    CNUVDlg* m_pPopup = nullptr;

private:
    // Held open for the life of the first instance.
    win::UniqueKernelHandle m_instanceMutex;
};
