// Notifications that arrive faster than NUV shows them: a burst in the queue ends on the
// same screen (the popup's pixels, the bar's windows) as the same notifications handled
// one at a time, and the popup keeps changing while a long burst is worked through.
#include "app/NUVAPI.h"
#include "tests/dispatch/NuvSession.h"

#include <gtest/gtest.h>

namespace {

using Notification = std::pair<std::uint64_t, std::uint32_t>;
using testsupport::NuvRun;

constexpr wchar_t kNuvProfileState[] = L"Software\\VORN\\NUV\\State";

// The screen as a user sees it: every window of NUV and the pixels under its popup.
struct Screen {
    std::vector<std::string> windows;
    std::vector<COLORREF> popupPixels;
    bool operator==(const Screen& other) const {
        return windows == other.windows && popupPixels == other.popupPixels;
    }
};

Screen Capture(const NuvRun& nuv) {
    Screen screen{nuv.WindowSnapshot(), {}};
    const auto popup = nuv.Popup();
    HDC dc = GetDC(nullptr);
    for (int y = popup.top; y < popup.top + popup.height; y += 2) {
        for (int x = popup.left; x < popup.left + popup.width; x += 2) {
            screen.popupPixels.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(nullptr, dc);
    return screen;
}

std::string Describe(const Screen& screen) {
    std::string text;
    for (const auto& line : screen.windows) {
        text += line + "\n";
    }
    return text + std::to_string(screen.popupPixels.size()) + " popup pixels\n";
}

// The screen once it has settled: the windows repaint after the queue is through.
Screen SettledScreen(const NuvRun& nuv) {
    Screen last = Capture(nuv);
    testsupport::WaitFor(
        [&] {
            Screen now = Capture(nuv);
            const bool same = now == last;
            last = std::move(now);
            return same;
        },
        1500);
    return last;
}

// Every kind of the flood three times over, then a level with its text and an event
// that only empties the text: the popup keeps the text it was drawn with.
std::vector<Notification> MixedBurst() {
    std::vector<Notification> posts = testsupport::FloodPosts(111);
    for (std::uint32_t code : {8u, 55u, 7u}) {
        posts.emplace_back(0, code);
    }
    return posts;
}

class Burst : public ::testing::Test {
protected:
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kNuvProfileState, L"Desktop");
    }

    // NUV as every run starts it: Windows 7 pictures of their own sizes, the bar allowed.
    void Start(NuvRun& nuv) {
        testsupport::NuvRunOptions options;
        options.pictureFolder = testsupport::WinePath(NUV_TEST_PICTURES_DIR) + L"\\pictures";
        options.status47B = 0x12;
        ASSERT_TRUE(nuv.Start(options));
        DWORD shown = 8;
        RegSetKeyValueW(HKEY_CURRENT_USER, kNuvProfileState, L"Desktop", REG_DWORD, &shown,
                        sizeof shown);
    }
};

TEST_F(Burst, EndsOnTheScreenOfItsNotificationsHandledOneByOne) {
    Screen alone;
    {
        NuvRun nuv;
        Start(nuv);
        for (const Notification& n : MixedBurst()) {
            ASSERT_TRUE(nuv.Post({n}));
            ASSERT_TRUE(nuv.Fence()) << n.first << " " << n.second;
        }
        alone = SettledScreen(nuv);
        ASSERT_TRUE(nuv.Popup().visible) << "compared while the popup shows";
        EXPECT_TRUE(nuv.Stop());
    }
    NuvRun nuv;
    Start(nuv);
    ASSERT_TRUE(nuv.Post(MixedBurst()));
    ASSERT_TRUE(nuv.Fence());
    Screen burst = SettledScreen(nuv);
    ASSERT_TRUE(nuv.Popup().visible);
    EXPECT_EQ(burst.windows, alone.windows) << "burst:\n"
                                            << Describe(burst) << "one by one:\n"
                                            << Describe(alone);
    EXPECT_TRUE(burst.popupPixels == alone.popupPixels) << "the popup's pixels";
    EXPECT_TRUE(nuv.Stop());
}

TEST_F(Burst, ThePopupKeepsChangingWhileALongBurstIsWorkedThrough) {
    NuvRun nuv;
    Start(nuv);
    // Posted straight to the controller, as the service posts, much faster than NUV
    // handles them: home lock and unlock in turns, pictures of two sizes, and no
    // handler that waits. The queue stays long for seconds.
    const HWND controller = nuv.Controller();
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(PostMessageW(controller, WM_SERVICE_NOTIFY, 0, i % 2 ? 65 : 64));
    }
    int changes = 0;
    auto last = std::make_pair(nuv.Popup().width, nuv.Popup().height);
    testsupport::WaitFor(
        [&] {
            const auto popup = nuv.Popup();
            const auto size = std::make_pair(popup.width, popup.height);
            changes += size != last;
            last = size;
            return changes >= 5;
        },
        20000);
    EXPECT_GE(changes, 5) << "the popup changed only " << changes << " times during the burst";
    ASSERT_TRUE(nuv.Fence(120000));
    EXPECT_TRUE(nuv.Stop());
}

} // namespace
