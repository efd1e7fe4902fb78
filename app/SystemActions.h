// The controller's system actions: starting, ending and switching the camera (which also
// tells the service the new camera state) and switching the displays off.
#pragma once

#include "common/core/OsFamily.h"

#include <windows.h>

class CNUVAPI;

class SystemActions {
public:
    explicit SystemActions(CNUVAPI& service) : m_service(service) {}

    void LaunchCameraApp(nuv::OsFamily family);
    void CloseCameraApp();
    // Windows 7 switches the camera device, other families end the camera application;
    // the service then learns the new state, and a camera switched on gets its
    // application started.
    void ToggleCamera(nuv::OsFamily family);
    // The power-off request goes to the controller window.
    void ToggleDisplayPower(HWND controller);

private:
    // Reads the status word and writes it back with the camera switched off or on.
    void WriteCameraState(bool switchingOff);

    CNUVAPI& m_service;
};
