// The box that names a fault inside the service library: caption "NUV", the text in a
// static control with id 0xFFFF and an OK button, as a message box has them. It is made
// in advance, hidden as a message-only window (never listed among the desktop's windows),
// and only filled and shown at the fault: making a window looks up its class, which loads
// the common controls' library, and the loader's lock that takes may be held by the
// faulting thread (so may the resource lookups of MessageBoxW).
#pragma once

#include "common/win/UniqueHandle.h"

class FaultMessageBox {
public:
    // Made on the calling thread, which later shows it; null window when it could not be.
    FaultMessageBox();
    HWND get() const { return m_box.get(); }

    // Shows the box with that text and returns when it is answered; sets `shown` once it
    // is on the screen.
    void Show(const wchar_t* text, HANDLE shown);

private:
    win::UniqueWindow m_box;
};
