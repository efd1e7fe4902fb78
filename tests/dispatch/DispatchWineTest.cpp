// Every event code end to end: NUV.exe under Wine with the service stand-in and a test
// picture folder in which every picture has a size of its own, so the popup window's
// size tells which picture it shows; the bar's buttons tell its indicators.
#include "actions/CameraApp.h"
#include "common/win/UniqueHandle.h"
#include "tests/dispatch/NuvSession.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using testsupport::NuvRun;
using testsupport::NuvRunOptions;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << "x" << s.height;
}

const std::map<std::string, Size>& PictureSizes() {
    static const std::map<std::string, Size> sizes = [] {
        std::map<std::string, Size> read;
        std::ifstream in(NUV_TEST_PICTURES_DIR "/pictures.txt");
        std::string name;
        Size size;
        while (in >> name >> size.width >> size.height) {
            read[name] = size;
        }
        return read;
    }();
    return sizes;
}

std::wstring PictureFolder(const char* which) {
    return testsupport::WinePath(NUV_TEST_PICTURES_DIR) + L"\\" +
           std::wstring(which, which + std::strlen(which));
}

NuvRunOptions Family(const wchar_t* version, const wchar_t* productName) {
    NuvRunOptions options;
    options.version = version;
    options.productName = productName;
    options.pictureFolder = PictureFolder("pictures");
    return options;
}

Size Shown(const NuvRun& nuv) {
    auto popup = nuv.Popup();
    return {popup.width, popup.height};
}

std::string ShownName(const NuvRun& nuv) {
    Size size = Shown(nuv);
    for (const auto& [name, s] : PictureSizes()) {
        if (s == size) {
            return name;
        }
    }
    std::ostringstream text;
    text << "(no picture of " << size << ")";
    return text.str();
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

constexpr int kLockIds[] = {258, 269, 270};

// The bar's indicators other than the lock keys, whose state the prefix keeps.
std::multiset<int> EventIndicators(const NuvRun& nuv) {
    std::multiset<int> ids = nuv.BarIndicators();
    for (int id : kLockIds) {
        ids.erase(id);
    }
    return ids;
}

// One row of the table: what is posted, the picture then shown ("" = the marker shown
// before it stays) and the event indicators on the bar afterwards.
struct Row {
    const char* what;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> posts;
    std::string picture;
    std::multiset<int> bar;
};

std::vector<std::pair<std::uint64_t, std::uint32_t>>
Events(std::initializer_list<std::uint32_t> codes) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> posts;
    for (auto code : codes) {
        posts.emplace_back(0, code);
    }
    return posts;
}

std::vector<std::pair<std::uint64_t, std::uint32_t>> CodesThatDoNothing() {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> posts;
    const std::set<std::uint32_t> acting = {1,  2,  3,  4,  5,  8,  9,   12,  13,  18,  19, 20,
                                            21, 26, 27, 49, 50, 52, 53,  54,  55,  56,  59, 60,
                                            61, 62, 63, 64, 65, 66, 144, 145, 146, 169, 240};
    for (std::uint32_t code = 1; code <= 240; ++code) {
        if (!acting.count(code)) {
            posts.emplace_back(0, code);
        }
    }
    return posts;
}

// Shows a marker picture other than the expected one, plays the row, and checks it.
void PlayRow(NuvRun& nuv, const Row& row) {
    const std::uint32_t marker = row.picture == "NUV_home_lock.png" ? 65 : 64;
    const std::string markerName = marker == 64 ? "NUV_home_lock.png" : "NUV_home_unlock.png";
    ASSERT_TRUE(nuv.PostEvents({marker}));
    ASSERT_TRUE(nuv.Post(row.posts));
    ASSERT_TRUE(nuv.Fence()) << row.what;
    EXPECT_EQ(ShownName(nuv), row.picture.empty() ? markerName : row.picture) << row.what;
    EXPECT_EQ(EventIndicators(nuv), row.bar) << row.what;
}

// Whether the popup on the screen carries a text: the test pictures are one solid colour,
// so any pixel of the text's line that differs from the picture's corner is text.
bool TextOnScreen(const NuvRun& nuv) {
    const auto popup = nuv.Popup();
    HDC screen = GetDC(nullptr);
    const COLORREF picture = GetPixel(screen, popup.left + 1, popup.top + 1);
    bool text = false;
    const int line = popup.top + popup.height / 2 - 10;
    for (int y = line - 6; y <= line + 6 && !text; y += 2) {
        for (int x = popup.left + 1; x < popup.left + popup.width - 1 && !text; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            text = std::abs(GetRValue(c) - GetRValue(picture)) +
                       std::abs(GetGValue(c) - GetGValue(picture)) +
                       std::abs(GetBValue(c) - GetBValue(picture)) >
                   60;
        }
    }
    ReleaseDC(nullptr, screen);
    return text;
}

// "CurrentEffect" in one registry view (KEY_WOW64_32KEY or KEY_WOW64_64KEY), as 4 bytes
// of that type; nothing removes it.
void SetCurrentEffect(REGSAM view, std::optional<DWORD> effect, DWORD type = REG_DWORD) {
    win::UniqueRegKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\VORN\\NUV", 0, nullptr, 0,
                        KEY_SET_VALUE | view, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot open the lighting key";
        return;
    }
    if (effect) {
        RegSetValueExW(key.get(), L"CurrentEffect", 0, type,
                       reinterpret_cast<const BYTE*>(&*effect), sizeof *effect);
    } else {
        RegDeleteValueW(key.get(), L"CurrentEffect");
    }
}

class Dispatch : public ::testing::Test {
protected:
    void TearDown() override {
        SetCurrentEffect(KEY_WOW64_32KEY, std::nullopt);
        SetCurrentEffect(KEY_WOW64_64KEY, std::nullopt);
    }
};

TEST_F(Dispatch, EveryCodeOnWindows7) {
    NuvRun nuv;
    ASSERT_TRUE(nuv.Start(Family(L"win7", L"Windows 7 Professional")));
    std::vector<Row> rows = {
        {"4 touchpad on", Events({4}), "touchpad_1.png", {}},
        {"5 touchpad off", Events({5}), "touchpad_0.png", {204}},
        {"8 WLAN on", Events({8}), "wlan_1.png", {204, 213}},
        {"8 twice: one WIFI indicator", Events({8}), "wlan_1.png", {204, 213}},
        {"9 WLAN off", Events({9}), "wlan_0.png", {204}},
        {"9 without WIFI indicator", Events({9}), "wlan_0.png", {204}},
        {"12 Bluetooth on", Events({12}), "bluetooth_1.png", {204, 209}},
        {"18 camera on", Events({18}), "camera_1.png", {204, 207, 209}},
        {"26 radio on", Events({26}), "radio_1.png", {204, 207, 209, 217}},
        {"49 power saving on", Events({49}), "power_1.png", {201, 204, 207, 209, 217}},
        {"13 Bluetooth off", Events({13}), "bluetooth_0.png", {201, 204, 207, 217}},
        {"19 camera off", Events({19}), "camera_0.png", {201, 204, 217}},
        {"27 radio off", Events({27}), "radio_0.png", {201, 204}},
        {"50 power saving off", Events({50}), "power_0.png", {204}},
        {"4 touchpad on again", Events({4}), "touchpad_1.png", {}},
        {"20 brightness 78", Events({20}), "brightness_8.png", {}},
        {"21 brightness 78", Events({21}), "brightness_8.png", {}},
        {"54 volume 45", Events({54}), "volume_5.png", {}},
        {"55 volume 45", Events({55}), "volume_5.png", {}},
        {"53 not muted: the volume", Events({53}), "volume_5.png", {}},
        {"52 menu of Windows 7", Events({52}), "menu_win7.png", {}},
        {"56 menu", Events({56}), "menu_win8.png", {}},
        {"59 light 01", Events({59}), "NUV_KB_Light_4-01.png", {}},
        {"60 light 02", Events({60}), "NUV_KB_Light_4-02.png", {}},
        {"61 light 03", Events({61}), "NUV_KB_Light_4-03.png", {}},
        {"62 light 04", Events({62}), "NUV_KB_Light_4-04.png", {}},
        {"63 light 05", Events({63}), "NUV_KB_Light_4-05.png", {}},
        {"64 home lock", Events({64}), "NUV_home_lock.png", {}},
        {"65 home unlock", Events({65}), "NUV_home_unlock.png", {}},
        {"66 menu, Japanese", Events({66}), "menu_win8_jp.png", {}},
        {"144 starts nothing on Windows 7", Events({144}), "", {}},
        {"145 with no camera", Events({145}), "", {}},
        {"146 camera toggle", Events({146}), "", {}},
        {"169 display power", Events({169}), "", {}},
        {"240 without the lighting library", Events({240}), "", {}},
        {"every code that does nothing", CodesThatDoNothing(), "", {}},
        {"0, 241, 0x80000000 and 0xFFFFFFFF", Events({0, 241, 0x80000000u, 0xFFFFFFFFu}), "", {}},
        {"wParam 2 and 3: nothing at all", {{2, 8}, {2, 55}, {3, 5}}, "", {}},
    };
    // A wParam beyond 32 bits exists only in the 64-bit program (on x86 it is 32 bits wide).
    if (sizeof(WPARAM) == 8) {
        rows.push_back({"wParam 2^32: nothing at all", {{0x100000000ull, 5}}, "", {}});
    }
    for (const Row& row : rows) {
        PlayRow(nuv, row);
    }

    // The service is read afresh at each event: mute, and levels beyond 0-100.
    testsupport::SetStandInNumber(L"Mute", 1);
    PlayRow(nuv, {"53 muted", Events({53}), "volume_mute.png", {}});
    testsupport::SetStandInNumber(L"Volume", 120);
    PlayRow(nuv, {"volume 120: picture 11", Events({55}), "volume_11.png", {}});
    testsupport::SetStandInNumber(L"Brightness", 45);
    PlayRow(nuv, {"brightness 45", Events({21}), "brightness_5.png", {}});
    testsupport::SetStandInNumber(L"Volume", INT_MAX);
    PlayRow(nuv, {"volume INT_MAX: no such picture", Events({55}), "", {}});
    testsupport::SetStandInNumber(L"Volume", 0x80000000u);
    PlayRow(nuv, {"volume INT_MIN: no such picture", Events({54}), "", {}});

    // Only the level readouts carry a text, and the next picture has none again.
    testsupport::SetStandInNumber(L"Volume", 45);
    testsupport::SetStandInNumber(L"Mute", 0);
    const struct {
        std::vector<std::uint32_t> codes;
        bool text;
    } texts[] = {
        {{55}, true}, {{55, 64}, false}, {{21}, true}, {{53}, true}, {{21, 0}, true}, {{8}, false},
    };
    for (const auto& t : texts) {
        ASSERT_TRUE(nuv.PostEvents(t.codes));
        ASSERT_TRUE(nuv.Fence());
        ASSERT_TRUE(nuv.Popup().visible) << "checked within the popup's 2.5 s";
        EXPECT_EQ(TextOnScreen(nuv), t.text) << "after code " << t.codes.back();
    }
    testsupport::SetStandInNumber(L"Mute", 1);
    ASSERT_TRUE(nuv.PostEvents({55, 53}));
    ASSERT_TRUE(nuv.Fence());
    EXPECT_FALSE(TextOnScreen(nuv)) << "mute picture without text";

    // The lock keys show the state NUV reads, on the bar and the popup alike.
    const struct {
        std::uint32_t code;
        int id;
        const char* name;
    } locks[] = {{1, 258, "capslock"}, {2, 269, "numlock"}, {3, 270, "scrolllock"}};
    for (const auto& lock : locks) {
        ASSERT_TRUE(nuv.PostEvents({lock.code}));
        ASSERT_TRUE(nuv.Fence());
        const bool on = nuv.BarIndicators().count(lock.id) == 1;
        EXPECT_EQ(ShownName(nuv), std::string(lock.name) + (on ? "_1.png" : "_0.png"));
    }

    auto record = nuv.ServiceRecord();
    EXPECT_TRUE(Contains(record, "WriteMethod 0x00c0045b")) << "146 writes the switch-on value";
    EXPECT_FALSE(Contains(nuv.ProgramsRecord(), "started")) << "no camera program was started";
    // What Wine reports: the monitor's interface cannot be opened (error 2). Standard
    // output is in text mode, so the line ends in CR LF.
    EXPECT_NE(nuv.StandardOutput().find("LCD On/Off Function Failed: 2\r\n"), std::string::npos)
        << nuv.StandardOutput();
    EXPECT_TRUE(nuv.Stop());
}

// Flips a lock key's toggle state as the keyboard would: a press and a release.
void PressAndRelease(WORD virtualKey) {
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = virtualKey;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

struct LockKey {
    std::uint32_t code;
    WORD virtualKey;
    int id;
    std::string name;
    std::wstring tooltip;
};

// Turns the lock on or off as NUV reads it: the toggle state lives in the wineserver
// and may start either way, and NUV sees a change only at its next event.
bool SetLock(NuvRun& nuv, const LockKey& lock, bool on) {
    const auto nuvSeesOn = [&] {
        return nuv.PostEvents({lock.code}) && nuv.Fence() &&
               nuv.BarIndicators().count(lock.id) == 1;
    };
    if (nuvSeesOn() != on) {
        PressAndRelease(lock.virtualKey);
    }
    return testsupport::WaitFor([&] { return nuvSeesOn() == on; }, 10000);
}

TEST_F(Dispatch, LockKeysOnAddTheirIconsAndOffRemoveThem) {
    const LockKey locks[] = {
        {1, VK_CAPITAL, 258, "capslock", L"Caps Lock On"},
        {2, VK_NUMLOCK, 269, "numlock", L"Number Lock On"},
        {3, VK_SCROLL, 270, "scrolllock", L"Scroll Lock On"},
    };
    NuvRun nuv;
    ASSERT_TRUE(nuv.Start(Family(L"win7", L"Windows 7 Professional")));
    for (const LockKey& lock : locks) {
        ASSERT_TRUE(SetLock(nuv, lock, true)) << lock.name;
    }
    for (const LockKey& lock : locks) {
        PlayRow(nuv, {lock.name.c_str(), Events({lock.code}), lock.name + "_1.png", {}});
    }
    const std::multiset<int> all = {258, 269, 270};
    EXPECT_EQ(nuv.BarIndicators(), all) << "one icon for each lock, whatever was shown between";
    const auto tips = nuv.BarTooltips();
    for (const LockKey& lock : locks) {
        ASSERT_EQ(tips.count(lock.id), 1u) << lock.name;
        EXPECT_EQ(tips.at(lock.id), lock.tooltip) << lock.name;
    }

    for (const LockKey& lock : locks) {
        ASSERT_TRUE(SetLock(nuv, lock, false)) << lock.name;
        PlayRow(nuv, {lock.name.c_str(), Events({lock.code}), lock.name + "_0.png", {}});
        EXPECT_EQ(nuv.BarIndicators().count(lock.id), 0u) << lock.name;
    }
    EXPECT_TRUE(nuv.BarIndicators().empty());
    EXPECT_TRUE(nuv.Stop());
}

class CameraFamilies : public Dispatch {
protected:
    // NUV opens the shortcuts beside it; a pair planted at the folder of the maker's
    // 64-bit Windows, which NUV does not run from here, is never opened.
    void SetUp() override {
        for (const wchar_t* name : {actions::kCameraShortcutWin10, actions::kCameraShortcutWin8}) {
            ASSERT_TRUE(testsupport::MakeShortcut(kPlantedFolder + std::wstring(name), Camera(),
                                                  L"planted"));
        }
    }
    void TearDown() override {
        testsupport::EndAll(m_children);
        actions::CloseCameraApp();
        for (const wchar_t* name : {actions::kCameraShortcutWin10, actions::kCameraShortcutWin8}) {
            DeleteFileW((kPlantedFolder + std::wstring(name)).c_str());
        }
        EXPECT_FALSE(m_ranPlanted) << "a shortcut outside NUV's folder was opened";
        Dispatch::TearDown();
    }

    static std::wstring Camera() { return testsupport::ProgramFolder() + L"Camera.exe"; }

    // Starts NUV with the camera shortcuts in its folder.
    void StartWithShortcuts(NuvRun& nuv, const NuvRunOptions& options) {
        ASSERT_TRUE(nuv.Start(options));
        ASSERT_TRUE(testsupport::MakeShortcut(nuv.Folder() + actions::kCameraShortcutWin10,
                                              Camera(), L"camera10"));
        ASSERT_TRUE(testsupport::MakeShortcut(nuv.Folder() + actions::kCameraShortcutWin8, Camera(),
                                              L"camera8x"));
    }

    void CheckNothingPlanted(const NuvRun& nuv) {
        m_ranPlanted = m_ranPlanted || Contains(nuv.ProgramsRecord(), "args=planted");
    }

    static constexpr wchar_t kPlantedFolder[] = L"C:\\Program Files (x86)\\VORN\\NUV\\";
    bool m_ranPlanted = false;

    testsupport::Child& StartWindowsCamera(NuvRun& nuv) {
        m_children.push_back(testsupport::Start(L"WindowsCamera.exe", L"running --no-window"));
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return Contains(nuv.ProgramsRecord(), "WindowsCamera.exe started"); }, 20000));
        return m_children.back();
    }

    std::deque<testsupport::Child> m_children;
};

std::size_t CountLines(const std::vector<std::string>& lines, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : lines) {
        n += line.find(text) != std::string::npos;
    }
    return n;
}

TEST_F(CameraFamilies, Windows10OpensCamera10AndEndsWindowsCamera) {
    NuvRunOptions options = Family(L"win10", L"Windows 10 Pro");
    options.status45B = 0x41;
    NuvRun nuv;
    ASSERT_NO_FATAL_FAILURE(StartWithShortcuts(nuv, options));
    // Bit 0 of the status word: power saving is on from the start.
    PlayRow(nuv, {"52 menu of Windows 10", Events({52}), "menu_win8.png", {201}});
    PlayRow(nuv, {"readouts only on Windows 7", Events({20, 21, 53, 54, 55}), "", {201}});

    PlayRow(nuv, {"144 opens camera10.lnk", Events({144}), "", {201}});
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return Contains(nuv.ProgramsRecord(), "args=camera10"); }, 20000));
    PlayRow(nuv, {"145 closes the camera", Events({145}), "", {201}});
    EXPECT_TRUE(Contains(nuv.ProgramsRecord(), "Camera.exe closed"));

    testsupport::Child& running = StartWindowsCamera(nuv);
    PlayRow(nuv, {"146 with the camera running", Events({146}), "", {201}});
    EXPECT_TRUE(running.WaitEnded(10000)) << "WindowsCamera.exe terminated";
    EXPECT_TRUE(Contains(nuv.ServiceRecord(), "WriteMethod 0x0081045b"));
    EXPECT_EQ(CountLines(nuv.ProgramsRecord(), "args=camera10"), 1u) << "not restarted";

    PlayRow(nuv, {"146 with no camera running", Events({146}), "", {201}});
    EXPECT_TRUE(Contains(nuv.ServiceRecord(), "WriteMethod 0x00c1045b"));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return CountLines(nuv.ProgramsRecord(), "args=camera10") == 2; }, 20000));
    CheckNothingPlanted(nuv);
    EXPECT_TRUE(nuv.Stop());
}

TEST_F(CameraFamilies, Windows8OpensCamera8xAndLeavesWindowsCameraRunning) {
    NuvRun nuv;
    ASSERT_NO_FATAL_FAILURE(StartWithShortcuts(nuv, Family(L"win81", L"Windows 8.1 Pro")));
    PlayRow(nuv, {"52 menu of Windows 8", Events({52}), "menu_win8.png", {}});
    testsupport::Child& running = StartWindowsCamera(nuv);
    PlayRow(nuv, {"146 with only WindowsCamera.exe", Events({146}), "", {}});
    EXPECT_TRUE(Contains(nuv.ServiceRecord(), "WriteMethod 0x00c0045b"));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return Contains(nuv.ProgramsRecord(), "args=camera8x"); }, 20000));
    EXPECT_TRUE(running.Running());

    // The camera started through the shortcut is the one a second toggle ends.
    PlayRow(nuv, {"146 with Camera.exe running", Events({146}), "", {}});
    EXPECT_TRUE(Contains(nuv.ServiceRecord(), "WriteMethod 0x0080045b"));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return actions::ProcessesNamed(actions::RunningProcesses(), L"Camera.exe").empty(); },
        10000));
    EXPECT_EQ(CountLines(nuv.ProgramsRecord(), "args=camera8x"), 1u) << "not restarted";
    CheckNothingPlanted(nuv);
    EXPECT_TRUE(nuv.Stop());
}

TEST_F(CameraFamilies, AnUnknownFamilyShowsNoMenuAndStartsNothing) {
    NuvRun nuv;
    ASSERT_NO_FATAL_FAILURE(StartWithShortcuts(nuv, Family(L"vista", L"Windows Vista Business")));
    PlayRow(nuv, {"52 with no family", Events({52, 55, 144}), "", {}});
    PlayRow(nuv, {"146 with no family", Events({146}), "", {}});
    EXPECT_TRUE(Contains(nuv.ServiceRecord(), "WriteMethod 0x00c0045b"));
    EXPECT_FALSE(Contains(nuv.ProgramsRecord(), "started"));
    EXPECT_TRUE(nuv.Stop());
}

struct BacklightCase {
    const char* what;
    const wchar_t* level;
    const wchar_t* scale; // the third firmware byte; nullptr: the query fails
    std::optional<DWORD> effect;
    std::string picture;          // "" = nothing shown
    DWORD effectType = REG_DWORD; // a value of another type is no effect
};

TEST_F(Dispatch, BacklightLevelByScaleAndEffect) {
    const BacklightCase cases[] = {
        {"level 20, scale 1", L"20", L"1", std::nullopt, "NUV_KB_Light_4-04.png"},
        {"level 20, scale 2", L"20", L"2", std::nullopt, "NUV_KB_Light_4-03.png"},
        {"level 20, no firmware answer", L"20", nullptr, std::nullopt, "NUV_KB_Light_4-03.png"},
        {"level 0", L"0", L"1", std::nullopt, "NUV_KB_Light_4-01.png"},
        {"failing query", L"-1", L"2", std::nullopt, "NUV_KB_Light_4-05.png"},
        {"effect 36: nothing", L"20", L"1", 36u, ""},
        {"effect 35", L"30", L"1", 35u, "NUV_KB_Light_4-05.png"},
        {"effect 36 in 4 binary bytes", L"20", L"1", 36u, "NUV_KB_Light_4-04.png", REG_BINARY},
    };
    // The maker's 32-bit tools record the effect in the 32-bit view; in the 64-bit view,
    // which they never write, an effect that would hide the picture changes nothing.
    SetCurrentEffect(KEY_WOW64_64KEY, 36u);
    for (const auto& c : cases) {
        SetCurrentEffect(KEY_WOW64_32KEY, c.effect, c.effectType);
        NuvRunOptions options = Family(L"win7", L"Windows 7 Professional");
        options.keyboardLibrary = true;
        options.environment = {{L"KELVKB_DOUBLE_LEVEL", c.level}};
        if (c.scale) {
            options.environment.emplace_back(L"KELVKB_DOUBLE_SCALE", c.scale);
        } else {
            options.environment.emplace_back(L"KELVKB_DOUBLE_SILENT", L"1");
        }
        NuvRun nuv;
        ASSERT_TRUE(nuv.Start(options)) << c.what;
        PlayRow(nuv, {c.what, Events({240}), c.picture, {}});
        EXPECT_TRUE(nuv.Stop());
    }
}

} // namespace
