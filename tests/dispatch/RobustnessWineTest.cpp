// NUV under load and with damaged pictures: a flood of notifications as fast as the
// service channel takes them, and picture files that are empty, truncated, not
// pictures, or declare a size they do not hold.
#include "tests/dispatch/NuvSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using testsupport::NuvRun;
using testsupport::NuvRunOptions;
using testsupport::PopupShown;

NuvRunOptions Windows7(const char* pictures) {
    NuvRunOptions options;
    options.pictureFolder =
        testsupport::WinePath(NUV_TEST_PICTURES_DIR) + L"\\" +
        std::wstring(pictures, pictures + std::char_traits<char>::length(pictures));
    return options;
}

// Width and height of a picture of the test folder, from its index.
std::pair<int, int> TestPictureSize(const std::string& wanted) {
    std::ifstream in(NUV_TEST_PICTURES_DIR "/pictures.txt");
    std::string name;
    int width = 0;
    int height = 0;
    while (in >> name >> width >> height) {
        if (name == wanted) {
            return {width, height};
        }
    }
    return {0, 0};
}

bool Responsive(const NuvRun& nuv) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(nuv.Controller(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) !=
           0;
}

// Events that take every event indicator off the bar, so two counts compare alike.
const std::vector<std::uint32_t> kAllIndicatorsOff = {4, 9, 13, 19, 27, 50};

// GDI objects are counted in the 64-bit build only: Wine gives a 32-bit program no GDI
// handle table to read. Windows and memory are checked in both.
constexpr bool kGdiCountable = sizeof(void*) == 8;

struct Usage {
    std::size_t windows;
    long gdiObjects;
    std::size_t privateBytes;
};

Usage Measure(NuvRun& nuv) {
    EXPECT_TRUE(nuv.PostEvents(kAllIndicatorsOff));
    EXPECT_TRUE(nuv.Fence());
    auto gdi = testsupport::GdiObjectCount(nuv.Process());
    if (kGdiCountable) {
        EXPECT_TRUE(gdi) << "the GDI handle table is readable";
    }
    return {nuv.WindowCount(), gdi.value_or(-1), testsupport::PrivateBytes(nuv.Process())};
}

TEST(Robustness, TenThousandMixedNotificationsLeaveNoTrace) {
    NuvRun nuv;
    ASSERT_TRUE(nuv.Start(Windows7("pictures")));
    // One round of every kind first: whatever is created once (caches, the bar's first
    // buttons) is then part of the baseline.
    ASSERT_TRUE(nuv.Post(testsupport::FloodPosts(1000)));
    const Usage before = Measure(nuv);

    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(nuv.Post(testsupport::FloodPosts(10000)));
    const ULONGLONG posted = GetTickCount64();
    // A last event not in the mix shows its own picture as soon as the queue is through.
    testsupport::SetStandInNumber(L"Mute", 1);
    ASSERT_TRUE(nuv.PostEvents({53}));
    const auto mute = TestPictureSize("volume_mute.png");
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            auto popup = nuv.Popup();
            return popup.width == mute.first && popup.height == mute.second;
        },
        120000));
    const ULONGLONG shown = GetTickCount64();
    std::printf("flood: 10000 posted in %llu ms; the last event shown %llu ms after posting\n",
                posted - start, shown - posted);
    const Usage after = Measure(nuv);

    EXPECT_TRUE(Responsive(nuv));
    EXPECT_EQ(after.windows, before.windows) << "USER objects: windows and controls";
    // One leaked object per event would be thousands; a few may come from caches.
    if (kGdiCountable) {
        EXPECT_LE(after.gdiObjects, before.gdiObjects + 16)
            << "GDI objects " << before.gdiObjects << " -> " << after.gdiObjects;
    }
    EXPECT_LE(after.privateBytes, before.privateBytes + 16u * 1024 * 1024)
        << "private bytes " << before.privateBytes << " -> " << after.privateBytes;
    std::printf("windows %zu -> %zu, GDI objects %ld -> %ld, private bytes %zu -> %zu\n",
                before.windows, after.windows, before.gdiObjects, after.gdiObjects,
                before.privateBytes, after.privateBytes);
    EXPECT_TRUE(nuv.Stop());
}

TEST(Robustness, DamagedPicturesNeverEndTheProgram) {
    NuvRunOptions options = Windows7("broken");
    // Radio, camera and touchpad-off indicators from the start: their bar pictures are
    // damaged too.
    options.status47B = 0xF2 | 0x10;
    NuvRun nuv;
    ASSERT_TRUE(nuv.Start(options));
    // Let the bar show, so its buttons paint their pictures.
    DWORD shown = 8;
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\VORN\\NUV\\State", L"Desktop", REG_DWORD, &shown,
                    sizeof shown);

    const struct {
        std::uint32_t code;
        const char* file;
        bool decodes;
    } events[] = {
        {8, "wlan_1.png: empty (also the Wi-Fi indicator)", false},
        {9, "wlan_0.png: truncated", false},
        {12, "bluetooth_1.png: noise (indicator empty)", false},
        {13, "bluetooth_0.png: text", false},
        {18, "camera_1.png: declares 30000 x 30000", false},
        {26, "radio_1.png: cut inside its header", false},
        {19, "camera_0.png: 8000 x 8000, more than the popup keeps", false},
        {27, "radio_0.png: 700 x 700", true},
    };
    for (const auto& e : events) {
        ASSERT_TRUE(nuv.PostEvents({64, e.code}));
        ASSERT_TRUE(nuv.Fence()) << e.file;
        ASSERT_TRUE(nuv.Popup().found) << e.file;
        EXPECT_TRUE(Responsive(nuv)) << e.file;
        auto popup = nuv.Popup();
        if (e.decodes) {
            EXPECT_EQ(popup.width, 700) << e.file;
            EXPECT_EQ(popup.height, 700) << e.file;
        } else {
            EXPECT_LT(popup.width, 1000) << e.file << ": the marker stays";
        }
    }
    // The bar's damaged pictures are painted again on every hover and layout.
    ASSERT_TRUE(nuv.PostEvents({5, 8, 12, 4, 9, 13}));
    ASSERT_TRUE(nuv.Fence());
    EXPECT_TRUE(Responsive(nuv));
    EXPECT_TRUE(nuv.Stop()) << "ends cleanly on WM_CLOSE";
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\VORN\\NUV\\State", L"Desktop");
}

TEST(Robustness, PicturesThatCannotShowNeverStallItAndShowOnceFixed) {
    NuvRun nuv;
    ASSERT_TRUE(nuv.Start(Windows7("broken")));
    ASSERT_TRUE(nuv.PostEvents({64}));
    ASSERT_TRUE(nuv.Fence());
    const PopupShown marker = nuv.Popup();
    ASSERT_TRUE(marker.visible);
    // camera_0.png is a valid 8000 x 8000 picture, wlan_0.png a truncated one. Decoding
    // the first took seconds and a gigabyte at every show; neither is read again now.
    std::vector<std::uint32_t> again;
    for (int i = 0; i < 20; ++i) {
        again.insert(again.end(), {19, 9});
    }
    ASSERT_TRUE(nuv.PostEvents(again));
    Sleep(200);
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(nuv.Controller(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result),
              0)
        << "the GUI thread answers at once";
    ASSERT_TRUE(nuv.Fence());
    const PopupShown after = nuv.Popup();
    EXPECT_EQ(after.width, marker.width) << "nothing else shown";
    EXPECT_EQ(after.height, marker.height);

    // Repaired on disk, each shows at its next event.
    const std::wstring good = testsupport::WinePath(NUV_TEST_PICTURES_DIR) + L"\\pictures\\";
    for (const auto& [code, name] :
         {std::pair<std::uint32_t, const char*>{19, "camera_0.png"}, {9, "wlan_0.png"}}) {
        const std::wstring file(name, name + std::char_traits<char>::length(name));
        ASSERT_TRUE(CopyFileW((good + file).c_str(), (nuv.ImagesFolder() + file).c_str(), FALSE));
        ASSERT_TRUE(nuv.PostEvents({code}));
        ASSERT_TRUE(nuv.Fence());
        const auto size = TestPictureSize(name);
        const PopupShown popup = nuv.Popup();
        EXPECT_EQ(popup.width, size.first) << name;
        EXPECT_EQ(popup.height, size.second) << name;
    }
    EXPECT_TRUE(nuv.Stop());
}

} // namespace
