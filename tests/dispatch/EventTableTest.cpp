#include "app/core/EventTable.h"
#include "kblight/include/KELVKB_DLL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace nuv {
namespace {

struct Expected {
    EventKind kind;
    BarChange bar = BarChange::None;
    int id = 0;
    std::wstring picture;
};

// Every code that does something; every other value is checked to do nothing.
const std::map<std::uint32_t, Expected>& EventsThatAct() {
    static const std::map<std::uint32_t, Expected> events = {
        {1, {EventKind::CapsLock, BarChange::None, 0, L""}},
        {2, {EventKind::NumLock, BarChange::None, 0, L""}},
        {3, {EventKind::ScrollLock, BarChange::None, 0, L""}},
        {4, {EventKind::Picture, BarChange::Remove, 204, L"touchpad_1.png"}},
        {5, {EventKind::Picture, BarChange::Add, 204, L"touchpad_0.png"}},
        {8, {EventKind::Picture, BarChange::Add, 213, L"wlan_1.png"}},
        {9, {EventKind::Picture, BarChange::Remove, 213, L"wlan_0.png"}},
        {12, {EventKind::Picture, BarChange::Add, 209, L"bluetooth_1.png"}},
        {13, {EventKind::Picture, BarChange::Remove, 209, L"bluetooth_0.png"}},
        {18, {EventKind::Picture, BarChange::Add, 207, L"camera_1.png"}},
        {19, {EventKind::Picture, BarChange::Remove, 207, L"camera_0.png"}},
        {20, {EventKind::Brightness, BarChange::None, 0, L""}},
        {21, {EventKind::Brightness, BarChange::None, 0, L""}},
        {26, {EventKind::Picture, BarChange::Add, 217, L"radio_1.png"}},
        {27, {EventKind::Picture, BarChange::Remove, 217, L"radio_0.png"}},
        {49, {EventKind::Picture, BarChange::Add, 201, L"power_1.png"}},
        {50, {EventKind::Picture, BarChange::Remove, 201, L"power_0.png"}},
        {52, {EventKind::FamilyMenu, BarChange::None, 0, L""}},
        {53, {EventKind::Mute, BarChange::None, 0, L""}},
        {54, {EventKind::Volume, BarChange::None, 0, L""}},
        {55, {EventKind::Volume, BarChange::None, 0, L""}},
        {56, {EventKind::Picture, BarChange::None, 0, L"menu_win8.png"}},
        {59, {EventKind::Picture, BarChange::None, 0, L"NUV_KB_Light_4-01.png"}},
        {60, {EventKind::Picture, BarChange::None, 0, L"NUV_KB_Light_4-02.png"}},
        {61, {EventKind::Picture, BarChange::None, 0, L"NUV_KB_Light_4-03.png"}},
        {62, {EventKind::Picture, BarChange::None, 0, L"NUV_KB_Light_4-04.png"}},
        {63, {EventKind::Picture, BarChange::None, 0, L"NUV_KB_Light_4-05.png"}},
        {64, {EventKind::Picture, BarChange::None, 0, L"NUV_home_lock.png"}},
        {65, {EventKind::Picture, BarChange::None, 0, L"NUV_home_unlock.png"}},
        {66, {EventKind::Picture, BarChange::None, 0, L"menu_win8_jp.png"}},
        {144, {EventKind::LaunchCamera, BarChange::None, 0, L""}},
        {145, {EventKind::CloseCamera, BarChange::None, 0, L""}},
        {146, {EventKind::ToggleCamera, BarChange::None, 0, L""}},
        {169, {EventKind::DisplayPower, BarChange::None, 0, L""}},
        {240, {EventKind::Backlight, BarChange::None, 0, L""}},
    };
    return events;
}

void ExpectEntry(std::uint32_t code, const Expected& expected) {
    EventEntry entry = LookUpEvent(code);
    EXPECT_EQ(entry.kind, expected.kind) << "code " << code;
    EXPECT_EQ(entry.bar, expected.bar) << "code " << code;
    EXPECT_EQ(entry.indicatorId, expected.id) << "code " << code;
    EXPECT_EQ(entry.picture ? std::wstring(entry.picture) : std::wstring(), expected.picture)
        << "code " << code;
}

TEST(EventTable, EveryCodeFromZeroTo300AndTheExtremes) {
    const Expected nothing{EventKind::Nothing, BarChange::None, 0, L""};
    for (std::uint32_t code = 0; code <= 300; ++code) {
        auto it = EventsThatAct().find(code);
        ExpectEntry(code, it == EventsThatAct().end() ? nothing : it->second);
    }
    for (std::uint32_t code : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFF01u, 0xFFFFFFFFu,
                               0x10000001u /* 1 in the low byte only */}) {
        ExpectEntry(code, nothing);
    }
}

TEST(EventTable, EveryAddedIndicatorHasItsBarPictureAndTooltip) {
    struct Case {
        int id;
        const wchar_t* picture;
        const wchar_t* tooltip;
    };
    const Case cases[] = {
        {201, L"power.png", L"Power Saving On"}, {204, L"touchpad.png", L"TouchPad Off"},
        {207, L"camera.png", L"Camera On"},      {209, L"bluetooth.png", L"Bluetooth On"},
        {213, L"wlan_1.png", L"WIFI On"},        {217, L"radio.png", L"Radio On"},
    };
    for (const auto& c : cases) {
        const EventIndicator* indicator = FindEventIndicator(c.id);
        ASSERT_NE(indicator, nullptr) << c.id;
        EXPECT_EQ(std::wstring(indicator->barPicture), c.picture);
        EXPECT_EQ(std::wstring(indicator->tooltip), c.tooltip);
    }
    for (const auto& [code, expected] : EventsThatAct()) {
        if (expected.bar == BarChange::Add) {
            EXPECT_NE(FindEventIndicator(expected.id), nullptr) << "code " << code;
        }
    }
    EXPECT_EQ(FindEventIndicator(258), nullptr);
    EXPECT_EQ(FindEventIndicator(0), nullptr);
}

TEST(EventTable, NotificationKindByWParam) {
    EXPECT_EQ(KindOfNotification(0), NotifyKind::Event);
    EXPECT_EQ(KindOfNotification(1), NotifyKind::ReinitAudio);
    for (std::uint64_t w : {2ull, 3ull, 0x100000000ull, ~0ull}) {
        EXPECT_EQ(KindOfNotification(w), NotifyKind::Ignored) << w;
    }
}

// The notification is read once: its kind, the code's entry and the entry's waiting
// rule come from the one look-up.
TEST(EventTable, HandlersThatMayWaitAreTheOnesThatPauseOrActOutside) {
    const std::set<std::uint32_t> waiting = {53, 144, 145, 146, 169, 240};
    for (std::uint32_t code = 0; code <= 241; ++code) {
        const Notification notification = ReadNotification(0, code);
        EXPECT_EQ(notification.kind, NotifyKind::Event) << code;
        EXPECT_EQ(notification.event.kind, LookUpEvent(code).kind) << code;
        EXPECT_EQ(notification.mayWait, waiting.count(code) == 1) << code;
    }
    EXPECT_FALSE(ReadNotification(0, 0xFFFFFFFFu).mayWait);
    EXPECT_TRUE(ReadNotification(1, 0).mayWait);
    EXPECT_EQ(ReadNotification(1, 53).event.kind, EventKind::Nothing) << "no event to look up";
    const Notification ignored = ReadNotification(2, 53);
    EXPECT_EQ(ignored.kind, NotifyKind::Ignored);
    EXPECT_FALSE(ignored.mayWait);
    EXPECT_EQ(ignored.event.kind, EventKind::Nothing);
}

TEST(FamilyMenu, ThreeFamiliesAndNothingOtherwise) {
    struct Case {
        OsFamily family;
        const wchar_t* picture;
    };
    const Case cases[] = {
        {OsFamily::Win7, L"menu_win7.png"},
        {OsFamily::Win8, L"menu_win8.png"},
        {OsFamily::Win10, L"menu_win8.png"},
        {OsFamily::Unknown, nullptr},
    };
    for (const auto& c : cases) {
        const wchar_t* picture = MenuPictureFor(c.family);
        EXPECT_EQ(picture ? std::wstring(picture) : L"-", c.picture ? c.picture : L"-")
            << static_cast<int>(c.family);
    }
}

TEST(Backlight, BothScalesAtEveryBoundary) {
    struct Case {
        int result;
        const wchar_t* shortScale; // m_backlightScale 1
        const wchar_t* longScale;  // any other
    };
    const Case cases[] = {
        {0, L"01", L"01"},
        {1, L"02", L"02"},
        {8, L"02", L"02"},
        {9, L"03", L"03"},
        {18, L"03", L"03"},
        {19, L"04", L"03"},
        {20, L"04", L"03"},
        {22, L"04", L"03"},
        {23, L"04", L"04"},
        {26, L"04", L"04"},
        {27, L"05", L"04"},
        {36, L"05", L"04"},
        {37, L"05", L"05"},
        {255, L"05", L"05"},
        {KELVKB_NOT_READY, L"05", L"05"}, // a failing query reads as 255
        {256, L"01", L"01"},              // only the low 8 bits count
        {0x114, L"04", L"03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::wstring(BacklightPicture(c.result, 1)),
                  L"NUV_KB_Light_4-" + std::wstring(c.shortScale) + L".png")
            << c.result;
        for (std::uint8_t scale : {0, 2, 255}) {
            EXPECT_EQ(std::wstring(BacklightPicture(c.result, scale)),
                      L"NUV_KB_Light_4-" + std::wstring(c.longScale) + L".png")
                << c.result << " scale " << int(scale);
        }
    }
}

} // namespace
} // namespace nuv
