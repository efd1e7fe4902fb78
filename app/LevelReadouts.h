// The level readouts: volume, brightness and mute from the service library, shown as a
// popup picture with the level's percentage text. They act only on Windows 7.
#pragma once

#include "common/core/OsFamily.h"

#include <string>

class CNUVAPI;
class OnScreenDisplay;

class LevelReadouts {
public:
    LevelReadouts(CNUVAPI& service, OnScreenDisplay& screen)
        : m_service(service), m_screen(screen) {}

    void ShowVolume(nuv::OsFamily family);
    void ShowBrightness(nuv::OsFamily family);
    // Muted shows the mute picture without text; not muted shows the volume.
    void ShowMute(nuv::OsFamily family);

private:
    void ShowLevel(int level, const std::wstring& pictureName);

    CNUVAPI& m_service;
    OnScreenDisplay& m_screen;
};
