// The controller's use of the maker's service library: its start with the states found
// then, the notifications' start and stop, the readouts' queries and the camera state
// that the camera key writes back. It holds the library's CNUVAPI object, built and
// destroyed with the controller; every call comes from the GUI thread.
#pragma once

#include "app/NUVAPI.h"

#include <optional>
#include <string>

class ServiceSession {
public:
    // The two status words start-up reads (app/core/StartupIndicators.h).
    struct StartupWords {
        unsigned int state = 0;
        unsigned int status = 0;
    };

    // Empty when the library is bound; else why NUV cannot use it, for the user.
    const std::wstring& LibraryFaultMessage() const { return m_api.FaultMessage(); }

    // Gives the service the window it notifies and initialises it, then reads the status
    // words; nothing when the first query fails: the service is unsupported.
    std::optional<StartupWords> Start(HWND window);
    void StartNotifications();
    // Harmless without a start.
    void StopNotifications();
    void ReinitAudio();

    // Percentages 0 to 100 as the service reports them.
    int Volume();
    int Brightness();
    bool Muted();

    // Reads the status word and writes it back with the camera switched off or on.
    void WriteCameraState(bool switchingOff);

private:
    CNUVAPI m_api;
};
