// The lock-key readouts: each key's toggle state is shown as a bar icon while the lock
// is on and, for an event, as a popup picture for on or off.
#pragma once

class OnScreenDisplay;
struct LockKey;

class LockKeys {
public:
    // What a readout changes: the bar and then the popup for an event, the bar only at
    // start-up.
    enum class Show { BarAndPopup, BarOnly };

    explicit LockKeys(OnScreenDisplay& screen) : m_screen(screen) {}

    void ShowCapsLock(Show show);
    void ShowNumLock(Show show);
    void ShowScrollLock(Show show);

private:
    void ShowLockKey(const LockKey& key, Show show);

    OnScreenDisplay& m_screen;
};
