// What each event code of the service library does: the complete vocabulary between the
// service and the program. Codes are compared as unsigned 32-bit numbers; only 1 to 240
// are looked up.
#pragma once

#include "common/core/OsFamily.h"

#include <cstdint>

namespace nuv {

// What a WM_SERVICE_NOTIFY asks for, by its wParam.
enum class NotifyKind { Event, ReinitAudio, Ignored };
NotifyKind KindOfNotification(std::uint64_t wParam);

enum class EventKind {
    Nothing,
    CapsLock,
    NumLock,
    ScrollLock,
    Picture, // a bar change (or none), then the picture
    Brightness,
    Volume,
    Mute,
    FamilyMenu,
    LaunchCamera,
    CloseCamera,
    ToggleCamera,
    DisplayPower,
    Backlight,
};

enum class BarChange { None, Add, Remove };

// Whether handling may wait (a pause, another program, a device), so that what earlier
// notifications showed is pushed to the screen first (app/core/PresentationSchedule.h).
enum class Handling { Prompt, MayWait };

struct EventEntry {
    EventKind kind = EventKind::Nothing;
    BarChange bar = BarChange::None;
    int indicatorId = 0;
    const wchar_t* picture = nullptr;
    Handling handling = Handling::Prompt;
};

EventEntry LookUpEvent(std::uint32_t code);

// A WM_SERVICE_NOTIFY read once: its kind, the event table's entry for an event's code
// (an empty entry otherwise), and whether handling it may wait. Re-initialising audio
// calls into the service and may wait.
struct Notification {
    NotifyKind kind = NotifyKind::Ignored;
    EventEntry event;
    bool mayWait = false;
};
Notification ReadNotification(std::uint64_t wParam, std::uint32_t code);

// The bar picture and tooltip of an indicator that events add.
struct EventIndicator {
    int id;
    const wchar_t* barPicture;
    const wchar_t* tooltip;
};
// Null for an id no event adds.
const EventIndicator* FindEventIndicator(int id);

// The menu picture of code 52 for a Windows family; null shows nothing.
const wchar_t* MenuPictureFor(OsFamily family);

// The lighting effect during which the backlight event shows no popup.
constexpr std::uint32_t kEffectWithoutBacklightPopup = 36;

// The backlight picture for what the lighting library's level query returned (its low 8
// bits are the level, so a failing -1 reads as 255) on the library's backlight scale
// (1 selects the short scale).
const wchar_t* BacklightPicture(int levelResult, std::uint8_t backlightScale);

} // namespace nuv
