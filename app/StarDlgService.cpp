// The controller's start of the service library and its binding of the keyboard
// lighting library.
#include "app/StarDlg.h"

#include "app/ProgramExit.h"
#include "app/ServiceFaultReport.h"
#include "app/core/StartupIndicators.h"

void CStarDlg::InitService() {
    // A library NUV cannot use is not the service saying "unsupported": the user learns
    // which file and why, and nothing in it is called.
    if (!m_service.LibraryFaultMessage().empty()) {
        ReportUnusableLibrary(m_hWnd, m_service.LibraryFaultMessage());
        OnCancel();
        return;
    }
    const std::optional<ServiceSession::StartupWords> words = m_service.Start(m_hWnd);
    if (!words) {
        SetProgramExitCode(nuv::ProgramExitCode::NoSupport);
        MessageBox(L"     No Support!     ", L"NUV", MB_OK | MB_ICONWARNING);
        OnCancel();
        return;
    }
    // The bar is hidden while it is filled; InitIndicatorBar sizes and shows it.
    for (const nuv::EventIndicator* indicator :
         nuv::StartupIndicatorsFor(words->state, words->status)) {
        AddIndicator(ImageFolder + indicator->barPicture, indicator->id, indicator->tooltip);
    }
    ShowCapsLock(LockKeyShow::BarOnly);
    ShowNumLock(LockKeyShow::BarOnly);
    ShowScrollLock(LockKeyShow::BarOnly);
    m_service.StartNotifications();
}

void CStarDlg::BindKeyboardLibrary() {
    m_keyboardLibrary.Bind();
}
