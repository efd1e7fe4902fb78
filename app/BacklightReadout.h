// The keyboard backlight readout: the level that the keyboard lighting library reports,
// shown as a popup picture on the library's backlight scale. It owns the library's
// binding (app/KeyboardLibrary.h), made once at start-up.
#pragma once

#include "app/KeyboardLibrary.h"

class OnScreenDisplay;

class BacklightReadout {
public:
    explicit BacklightReadout(OnScreenDisplay& screen) : m_screen(screen) {}

    void BindKeyboardLibrary() { m_keyboardLibrary.Bind(); }
    // Nothing without the library's level export, or while the current lighting effect
    // shows no backlight popup.
    void Show();

private:
    OnScreenDisplay& m_screen;
    KeyboardLibrary m_keyboardLibrary;
};
