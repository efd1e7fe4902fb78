// The lock-key readouts: each key's toggle state is shown as a bar icon while the lock
// is on and, for an event, as a popup picture.
#include "app/StarDlg.h"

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

void CStarDlg::ShowLockKey(const LockKey& key, LockKeyShow show) {
    const bool on = (GetKeyState(key.virtualKey) & 1) != 0;
    if (on) {
        AddIndicator(ImageFolder + key.barPicture, key.indicatorId, key.tooltip);
    } else {
        RemoveIndicator(key.indicatorId);
    }
    if (show == LockKeyShow::BarAndPopup) {
        ShowPopupPicture(ImageFolder + (on ? key.pictureOn : key.pictureOff));
    }
}

void CStarDlg::ShowCapsLock(LockKeyShow show) {
    ShowLockKey(kCapsLock, show);
}

void CStarDlg::ShowNumLock(LockKeyShow show) {
    ShowLockKey(kNumLock, show);
}

void CStarDlg::ShowScrollLock(LockKeyShow show) {
    ShowLockKey(kScrollLock, show);
}
