#include "app/LockKeys.h"

#include "app/OnScreenDisplay.h"

#include <windows.h>

struct LockKey {
    int virtualKey;
    int indicatorId;
    const wchar_t* barPicture;
    const wchar_t* tooltip;
    const wchar_t* pictureOn;
    const wchar_t* pictureOff;
};

namespace {

constexpr LockKey kCapsLock = {
    VK_CAPITAL, 258, L"capslock.png", L"Caps Lock On", L"capslock_1.png", L"capslock_0.png"};
constexpr LockKey kNumLock = {
    VK_NUMLOCK, 269, L"numlock.png", L"Number Lock On", L"numlock_1.png", L"numlock_0.png"};
constexpr LockKey kScrollLock = {
    VK_SCROLL, 270, L"scrolllock.png", L"Scroll Lock On", L"scrolllock_1.png", L"scrolllock_0.png"};

} // namespace

void LockKeys::ShowCapsLock(Show show) {
    ShowLockKey(kCapsLock, show);
}

void LockKeys::ShowNumLock(Show show) {
    ShowLockKey(kNumLock, show);
}

void LockKeys::ShowScrollLock(Show show) {
    ShowLockKey(kScrollLock, show);
}

void LockKeys::ShowLockKey(const LockKey& key, Show show) {
    const bool on = (GetKeyState(key.virtualKey) & 1) != 0;
    if (on) {
        m_screen.AddIndicator(key.barPicture, key.indicatorId, key.tooltip);
    } else {
        m_screen.RemoveIndicator(key.indicatorId);
    }
    if (show == Show::BarAndPopup) {
        m_screen.ShowPopupPicture(on ? key.pictureOn : key.pictureOff);
    }
}
