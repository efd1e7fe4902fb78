#include "app/core/EventTable.h"

namespace nuv {

namespace {

struct CodeEntry {
    std::uint32_t code;
    EventEntry entry;
};

// Pictures, with or without a bar change, are shown at once.
constexpr EventEntry Show(const wchar_t* picture) {
    return {EventKind::Picture, BarChange::None, 0, picture};
}
constexpr EventEntry Add(int id, const wchar_t* picture) {
    return {EventKind::Picture, BarChange::Add, id, picture};
}
constexpr EventEntry Remove(int id, const wchar_t* picture) {
    return {EventKind::Picture, BarChange::Remove, id, picture};
}
// A call names whether it may wait: a new kind of call decides it in its row.
constexpr EventEntry Call(EventKind kind, Handling handling) {
    return {kind, BarChange::None, 0, nullptr, handling};
}

constexpr Handling kPrompt = Handling::Prompt;
constexpr Handling kMayWait = Handling::MayWait;

constexpr CodeEntry kEvents[] = {
    {1, Call(EventKind::CapsLock, kPrompt)},
    {2, Call(EventKind::NumLock, kPrompt)},
    {3, Call(EventKind::ScrollLock, kPrompt)},
    {4, Remove(204, L"touchpad_1.png")},
    {5, Add(204, L"touchpad_0.png")},
    {8, Add(213, L"wlan_1.png")},
    {9, Remove(213, L"wlan_0.png")},
    {12, Add(209, L"bluetooth_1.png")},
    {13, Remove(209, L"bluetooth_0.png")},
    {18, Add(207, L"camera_1.png")},
    {19, Remove(207, L"camera_0.png")},
    {20, Call(EventKind::Brightness, kPrompt)},
    {21, Call(EventKind::Brightness, kPrompt)},
    {26, Add(217, L"radio_1.png")},
    {27, Remove(217, L"radio_0.png")},
    {49, Add(201, L"power_1.png")},
    {50, Remove(201, L"power_0.png")},
    {52, Call(EventKind::FamilyMenu, kPrompt)},
    {53, Call(EventKind::Mute, kMayWait)},
    {54, Call(EventKind::Volume, kPrompt)},
    {55, Call(EventKind::Volume, kPrompt)},
    {56, Show(L"menu_win8.png")},
    {59, Show(L"NUV_KB_Light_4-01.png")},
    {60, Show(L"NUV_KB_Light_4-02.png")},
    {61, Show(L"NUV_KB_Light_4-03.png")},
    {62, Show(L"NUV_KB_Light_4-04.png")},
    {63, Show(L"NUV_KB_Light_4-05.png")},
    {64, Show(L"NUV_home_lock.png")},
    {65, Show(L"NUV_home_unlock.png")},
    {66, Show(L"menu_win8_jp.png")},
    {144, Call(EventKind::LaunchCamera, kMayWait)},
    {145, Call(EventKind::CloseCamera, kMayWait)},
    {146, Call(EventKind::ToggleCamera, kMayWait)},
    {169, Call(EventKind::DisplayPower, kMayWait)},
    {240, Call(EventKind::Backlight, kMayWait)},
};

constexpr EventIndicator kIndicators[] = {
    {201, L"power.png", L"Power Saving On"}, {204, L"touchpad.png", L"TouchPad Off"},
    {207, L"camera.png", L"Camera On"},      {209, L"bluetooth.png", L"Bluetooth On"},
    {213, L"wlan_1.png", L"WIFI On"},        {217, L"radio.png", L"Radio On"},
};

} // namespace

NotifyKind KindOfNotification(std::uint64_t wParam) {
    switch (wParam) {
    case 0:
        return NotifyKind::Event;
    case 1:
        return NotifyKind::ReinitAudio;
    default:
        return NotifyKind::Ignored;
    }
}

EventEntry LookUpEvent(std::uint32_t code) {
    for (const CodeEntry& e : kEvents) {
        if (e.code == code) {
            return e.entry;
        }
    }
    return {};
}

Notification ReadNotification(std::uint64_t wParam, std::uint32_t code) {
    Notification notification;
    notification.kind = KindOfNotification(wParam);
    switch (notification.kind) {
    case NotifyKind::Event:
        notification.event = LookUpEvent(code);
        notification.mayWait = notification.event.handling == Handling::MayWait;
        break;
    case NotifyKind::ReinitAudio:
        notification.mayWait = true;
        break;
    case NotifyKind::Ignored:
        break;
    }
    return notification;
}

const EventIndicator* FindEventIndicator(int id) {
    for (const EventIndicator& indicator : kIndicators) {
        if (indicator.id == id) {
            return &indicator;
        }
    }
    return nullptr;
}

const wchar_t* MenuPictureFor(OsFamily family) {
    switch (family) {
    case OsFamily::Win7:
        return L"menu_win7.png";
    case OsFamily::Win8:
    case OsFamily::Win10:
        return L"menu_win8.png";
    case OsFamily::Unknown:
        break;
    }
    return nullptr;
}

const wchar_t* BacklightPicture(int levelResult, std::uint8_t backlightScale) {
    const unsigned level = static_cast<unsigned>(levelResult) & 0xFF;
    const bool shortScale = backlightScale == 1;
    if (level == 0) {
        return L"NUV_KB_Light_4-01.png";
    }
    if (level <= 8) {
        return L"NUV_KB_Light_4-02.png";
    }
    if (level <= 18) {
        return L"NUV_KB_Light_4-03.png";
    }
    if (level <= 22) {
        return shortScale ? L"NUV_KB_Light_4-04.png" : L"NUV_KB_Light_4-03.png";
    }
    if (level <= 26) {
        return L"NUV_KB_Light_4-04.png";
    }
    if (level <= 36) {
        return shortScale ? L"NUV_KB_Light_4-05.png" : L"NUV_KB_Light_4-04.png";
    }
    return L"NUV_KB_Light_4-05.png";
}

} // namespace nuv
