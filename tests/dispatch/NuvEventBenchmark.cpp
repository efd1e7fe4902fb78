// Benchmark of NUV under Wine, printing its figures: the time from a notification to
// the popup's new picture on the screen, beside a program of its own that decodes the
// same picture and pushes it to a layered window (both on this screen, in turns), the
// time NUV takes to work through a flood of 10,000 notifications, its memory, and its
// idle wake-ups and CPU with the bar hidden. Memory is NUV's private written memory
// beside that of a program that only shows a window (Private_Dirty, from Linux's /proc),
// at start, once every shipped picture has been shown, idle, and up to 60 s after the
// popup's last hide; both programs stripped of their debugging information, as shipped.
// Given the folder of another build's stripped NUV.exe, it measures both in turn and
// prints them side by side. Run it in the harness environment:
//   tests/harness/wine-harness.sh run build/windows/bin/nuv_event_bench.exe [ROUNDS [FOLDER]]
#include "display/GdiplusPtr.h"
#include "display/PictureFile.h"
#include "tests/dispatch/LinuxProcess.h"
#include "tests/dispatch/NuvSession.h"
#include "tests/dispatch/ScratchPopup.h"
#include "tests/dispatch/ThreadWakeups.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::NuvRun;

// Two pictures of the shipped set, shown alternately, and one screen point inside the
// popup where they differ.
struct Alternation {
    std::uint32_t code;
    const wchar_t* picture;
};
constexpr Alternation kPictures[] = {{56, L"menu_win8.png"}, {64, L"NUV_home_lock.png"}};
constexpr int kPopupX = 50;
constexpr int kPopupY = 60;
// The yardstick's window, beside the popup.
constexpr int kScratchX = 400;
constexpr int kScratchY = 60;
constexpr std::size_t kFloodSize = 10000;
constexpr DWORD kScreenTimeoutMs = 10000;
constexpr DWORD kFloodTimeoutMs = 300000;

double Now() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

struct Stats {
    double median;
    double p90;
    double max;
};

Stats Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 9 / 10], samples.back()};
}

// A picture's pixel as the screen shows a per-pixel-alpha window: premultiplied.
COLORREF ScreenColour(Gdiplus::GpImage* image, int x, int y) {
    Gdiplus::ARGB argb = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), x, y, &argb);
    const unsigned a = argb >> 24;
    auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) * a / 255; };
    return RGB(channel(16), channel(8), channel(0));
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

struct Probe {
    POINT at{};
    COLORREF colour[2]{};
};

// The offset into the pictures where they differ most, with their screen colours there.
Probe FindProbe(const std::wstring& images) {
    nuv::ImagePtr first = nuv::LoadPictureFile(images + kPictures[0].picture);
    nuv::ImagePtr second = nuv::LoadPictureFile(images + kPictures[1].picture);
    Probe best;
    int bestDistance = -1;
    for (int y = 20; y < 180; y += 4) {
        for (int x = 20; x < 180; x += 4) {
            COLORREF a = ScreenColour(first.get(), x, y);
            COLORREF b = ScreenColour(second.get(), x, y);
            if (Distance(a, b) > bestDistance) {
                bestDistance = Distance(a, b);
                best = {{x, y}, {a, b}};
            }
        }
    }
    return best;
}

class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};

double CpuMs(HANDLE process) {
    FILETIME created;
    FILETIME ended;
    FILETIME kernel;
    FILETIME user;
    GetProcessTimes(process, &created, &ended, &kernel, &user);
    auto ms = [](FILETIME t) {
        return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Waits until the screen shows the colour at the point; the milliseconds since start, or
// nothing when it never does. A tight poll: a read costs some microseconds.
std::optional<double> ScreenShows(HDC screen, POINT at, COLORREF colour, double start) {
    while (Now() - start < kScreenTimeoutMs) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
        if (Distance(GetPixel(screen, at.x, at.y), colour) <= 6) {
            return Now() - start;
        }
    }
    return std::nullopt;
}

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// NUV's memory is read beside this program's, which holds what Wine costs any process
// with a window.
class EmptyWindowProgram {
public:
    explicit EmptyWindowProgram(const std::wstring& folder)
        : m_child(testsupport::Start(folder + L"empty_window.exe", L"")) {
        if (m_child.process &&
            testsupport::WaitFor([&] { return FindWindowW(L"NuvBenchEmptyWindow", nullptr); },
                                 10000)) {
            m_proc = testsupport::LinuxProcFolder(m_child.process.get());
        }
    }
    ~EmptyWindowProgram() {
        if (HWND window = FindWindowW(L"NuvBenchEmptyWindow", nullptr)) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        if (m_child.process && !m_child.WaitEnded(5000)) {
            TerminateProcess(m_child.process.get(), 1);
        }
    }
    EmptyWindowProgram(const EmptyWindowProgram&) = delete;
    EmptyWindowProgram& operator=(const EmptyWindowProgram&) = delete;

    explicit operator bool() const { return m_proc.has_value(); }
    std::size_t PrivateDirty() const { return testsupport::PrivateDirtyBytes(*m_proc); }

private:
    testsupport::Child m_child;
    std::optional<std::wstring> m_proc;
};

// Volume and brightness levels that give each of the pictures 0 to 10, as the readouts
// number them: (level + 10) / 11.
int LevelOfPicture(int number) {
    return number == 0 ? 0 : 11 * number - 10;
}

void PressKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// Shows every popup picture of the shipped set once, each handled before the next;
// the count of notifications, or nothing when NUV stopped answering.
std::optional<int> ShowEveryPicture(NuvRun& nuv) {
    int shown = 0;
    auto show = [&](std::uint32_t code) {
        ++shown;
        return nuv.PostEvents({code}) && nuv.Fence();
    };
    // States, the menus, the backlight levels and home lock.
    for (std::uint32_t code :
         {4, 5, 8, 9, 12, 13, 18, 19, 26, 27, 49, 50, 52, 56, 59, 60, 61, 62, 63, 64, 65, 66}) {
        if (!show(code)) {
            return std::nullopt;
        }
    }
    for (int number = 0; number <= 10; ++number) {
        testsupport::SetStandInNumber(L"Volume",
                                      static_cast<std::uint32_t>(LevelOfPicture(number)));
        testsupport::SetStandInNumber(L"Brightness",
                                      static_cast<std::uint32_t>(LevelOfPicture(number)));
        if (!show(55) || !show(20)) {
            return std::nullopt;
        }
    }
    testsupport::SetStandInNumber(L"Mute", 1);
    const bool muted = show(53);
    testsupport::SetStandInNumber(L"Mute", 0);
    if (!muted) {
        return std::nullopt;
    }
    // Each lock key in both states; pressed twice, it ends as it was.
    const std::pair<std::uint32_t, WORD> locks[] = {
        {1, VK_CAPITAL}, {2, VK_NUMLOCK}, {3, VK_SCROLL}};
    for (const auto& [code, key] : locks) {
        for (int state = 0; state < 2; ++state) {
            if (!show(code)) {
                return std::nullopt;
            }
            PressKey(key);
            Sleep(50);
        }
    }
    return shown;
}

struct Figures {
    Stats toScreen{};
    Stats fromScratch{};
    double floodMs = 0;
    double postedMs = 0;
    int picturesShown = 0;
    // Committed private memory, from the address-space map.
    std::size_t committedAtStart = 0;
    std::size_t committedAfterRounds = 0;
    std::size_t committedAfterFlood = 0;
    // Private_Dirty above the empty-window program's.
    double aboveAtStart = 0;
    double aboveAfterPictures = 0;
    double aboveIdle = 0;
    double aboveAfterHide = 0;
    // Seconds from the last hide until NUV was back within 2 MiB of its start, if it was.
    std::optional<double> backWithin2MiB;
    std::optional<double> idleWakeupsPerSecond;
    unsigned long long floodWakeups = 0;
    double idleCpuPercent = 0;
    std::optional<long> gdiObjects;
    std::size_t windows = 0;
};

constexpr double kBackWithinBytes = 2.0 * 1024 * 1024;
constexpr double kAfterHideSeconds = 60;
constexpr DWORD kIdleSettleMs = 3000;
constexpr DWORD kIdleSampleMs = 5000;

// Runs the whole measurement on the NUV.exe of a folder.
std::optional<Figures> Measure(const std::wstring& programFolder, int rounds, const Probe& probe,
                               testsupport::ScratchPopup& scratch,
                               const EmptyWindowProgram& empty) {
    const std::wstring images = testsupport::ProgramFolder() + L"images\\";
    testsupport::NuvRunOptions options;
    options.pictureFolder = testsupport::ProgramFolder() + L"images";
    options.programFolder = programFolder;
    NuvRun nuv;
    if (!nuv.Start(options)) {
        std::fprintf(stderr, "NUV did not start from %ls\n", programFolder.c_str());
        return std::nullopt;
    }
    const auto proc = testsupport::LinuxProcFolder(nuv.Process());
    if (!proc) {
        std::fprintf(stderr, "NUV's /proc entry was not found\n");
        return std::nullopt;
    }
    auto above = [&] {
        return static_cast<double>(testsupport::PrivateDirtyBytes(*proc)) -
               static_cast<double>(empty.PrivateDirty());
    };
    Figures f;
    f.committedAtStart = testsupport::PrivateBytes(nuv.Process());
    f.aboveAtStart = above();
    const auto wakeups = testsupport::ThreadWakeups::Of(nuv.Process());
    const POINT atPopup = {kPopupX + probe.at.x, kPopupY + probe.at.y};
    const POINT atScratch = {kScratchX + probe.at.x, kScratchY + probe.at.y};

    // In turns, so that both see the same state of the machine.
    HDC screen = GetDC(nullptr);
    std::vector<double> toScreen;
    std::vector<double> fromScratch;
    for (int i = 0; i < rounds + 2; ++i) {
        const int which = i % 2;
        double start = Now();
        nuv.PostEvents({kPictures[which].code});
        const auto nuvMs = ScreenShows(screen, atPopup, probe.colour[which], start);
        start = Now();
        scratch.Show(images + kPictures[which].picture);
        const auto scratchMs = ScreenShows(screen, atScratch, probe.colour[which], start);
        if (!nuvMs || !scratchMs) {
            std::fprintf(stderr, "%s never showed %ls\n", nuvMs ? "the yardstick" : "the popup",
                         kPictures[which].picture);
            ReleaseDC(nullptr, screen);
            return std::nullopt;
        }
        // The first round of each picture fills what is kept.
        if (i >= 2) {
            toScreen.push_back(*nuvMs);
            fromScratch.push_back(*scratchMs);
        }
    }
    ReleaseDC(nullptr, screen);
    f.toScreen = Summarise(toScreen);
    f.fromScratch = Summarise(fromScratch);
    f.committedAfterRounds = testsupport::PrivateBytes(nuv.Process());

    const auto pictures = ShowEveryPicture(nuv);
    if (!pictures) {
        std::fprintf(stderr, "NUV did not handle every picture\n");
        return std::nullopt;
    }
    f.picturesShown = *pictures;
    f.aboveAfterPictures = above();

    const unsigned long long wakeBeforeFlood = wakeups ? wakeups->Count() : 0;
    const double floodStart = Now();
    const bool posted = nuv.Post(testsupport::FloodPosts(kFloodSize));
    f.postedMs = Now() - floodStart;
    if (!posted || !nuv.Fence(kFloodTimeoutMs)) {
        std::fprintf(stderr, "the flood was not worked through\n");
        return std::nullopt;
    }
    f.floodMs = Now() - floodStart;
    f.floodWakeups = wakeups ? wakeups->Count() - wakeBeforeFlood : 0;
    f.committedAfterFlood = testsupport::PrivateBytes(nuv.Process());

    // Idle: the popup hides itself, the bar is hidden, nothing arrives.
    testsupport::WaitFor([&] { return !nuv.Popup().visible; }, kScreenTimeoutMs);
    const double hiddenAt = Now();
    testsupport::WaitFor([&] { return false; }, kIdleSettleMs);
    const double cpuStart = CpuMs(nuv.Process());
    const unsigned long long wakeStart = wakeups ? wakeups->Count() : 0;
    const double wallStart = Now();
    testsupport::WaitFor([&] { return false; }, kIdleSampleMs);
    const double idleSeconds = (Now() - wallStart) / 1000.0;
    f.idleCpuPercent = (CpuMs(nuv.Process()) - cpuStart) / (idleSeconds * 10.0);
    if (wakeups) {
        f.idleWakeupsPerSecond = (wakeups->Count() - wakeStart) / idleSeconds;
    }
    f.aboveIdle = above();

    // Up to 60 s after the hide, once a second.
    while ((Now() - hiddenAt) / 1000.0 < kAfterHideSeconds) {
        Sleep(1000);
        f.aboveAfterHide = above();
        if (!f.backWithin2MiB && f.aboveAfterHide <= f.aboveAtStart + kBackWithinBytes) {
            f.backWithin2MiB = (Now() - hiddenAt) / 1000.0;
        }
    }
    f.gdiObjects = testsupport::GdiObjectCount(nuv.Process());
    f.windows = nuv.WindowCount();
    nuv.Stop();
    return f;
}

void PrintRow(const char* name, const std::vector<std::string>& cells) {
    std::printf("  %-44s", name);
    for (const std::string& cell : cells) {
        std::printf(" %22s", cell.c_str());
    }
    std::printf("\n");
}

template <typename... Args> std::string Format(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

void Print(const std::vector<std::wstring>& builds, const std::vector<Figures>& all, int rounds,
           std::size_t emptyWindowBytes) {
    std::printf("NUV event benchmark (%d rounds, pictures %ls and %ls, 200 x 200; stripped "
                "builds; the empty-window program holds %.1f MiB)\n",
                rounds, kPictures[0].picture, kPictures[1].picture, MiB(emptyWindowBytes));
    std::vector<std::string> names;
    for (const std::wstring& build : builds) {
        names.emplace_back(build.begin(), build.end());
    }
    PrintRow("build", names);
    auto row = [&](const char* name, auto cell) {
        std::vector<std::string> cells;
        for (const Figures& f : all) {
            cells.push_back(cell(f));
        }
        PrintRow(name, cells);
    };
    row("notification to screen, median (p90) ms",
        [](const Figures& f) { return Format("%.2f (%.2f)", f.toScreen.median, f.toScreen.p90); });
    row("decode and push, own, median (p90) ms", [](const Figures& f) {
        return Format("%.2f (%.2f)", f.fromScratch.median, f.fromScratch.p90);
    });
    row("ratio of the medians",
        [](const Figures& f) { return Format("%.2f", f.toScreen.median / f.fromScratch.median); });
    row("flood of 10,000, ms (posting took)",
        [](const Figures& f) { return Format("%.0f (%.0f)", f.floodMs, f.postedMs); });
    row("committed private MiB: start, rounds, flood", [](const Figures& f) {
        return Format("%.1f %.1f %.1f", MiB(f.committedAtStart), MiB(f.committedAfterRounds),
                      MiB(f.committedAfterFlood));
    });
    row("private dirty above the empty window, MiB:", [](const Figures&) { return std::string(); });
    row("  at start", [](const Figures& f) { return Format("%.1f", MiB(f.aboveAtStart)); });
    row("  every picture shown once", [](const Figures& f) {
        return Format("%.1f (%d shown)", MiB(f.aboveAfterPictures), f.picturesShown);
    });
    row("  idle, 8 s after the last hide",
        [](const Figures& f) { return Format("%.1f", MiB(f.aboveIdle)); });
    row("  60 s after the last hide",
        [](const Figures& f) { return Format("%.1f", MiB(f.aboveAfterHide)); });
    row("  back within 2 MiB of start after", [](const Figures& f) {
        return f.backWithin2MiB ? Format("%.0f s", *f.backWithin2MiB) : std::string("never");
    });
    row("idle wake-ups a second, bar hidden (flood)", [](const Figures& f) {
        return f.idleWakeupsPerSecond
                   ? Format("%.1f (%llu)", *f.idleWakeupsPerSecond, f.floodWakeups)
                   : std::string("-");
    });
    row("idle CPU over 5 s, %", [](const Figures& f) { return Format("%.2f", f.idleCpuPercent); });
    row("GDI objects, windows and controls",
        [](const Figures& f) { return Format("%ld, %zu", f.gdiObjects.value_or(-1), f.windows); });
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(10, _wtoi(argv[1])) : 100;
    std::vector<std::wstring> folders = {testsupport::ProgramFolder() + L"stripped\\"};
    std::vector<std::wstring> builds = {L"this build"};
    if (argc > 2) {
        std::wstring other = argv[2];
        if (!other.empty() && other.back() != L'\\') {
            other += L'\\';
        }
        folders.push_back(other);
        builds.push_back(other);
    }
    GdiplusSession gdiplus;
    const std::wstring images = testsupport::ProgramFolder() + L"images\\";
    EmptyWindowProgram empty(folders.front());
    if (!empty) {
        std::fprintf(stderr, "the empty-window program did not start\n");
        return 1;
    }
    const Probe probe = FindProbe(images);
    testsupport::ScratchPopup scratch(kScratchX, kScratchY);
    if (!scratch) {
        std::fprintf(stderr, "no window for the yardstick\n");
        return 1;
    }
    std::vector<Figures> all;
    for (const std::wstring& folder : folders) {
        const auto figures = Measure(folder, rounds, probe, scratch, empty);
        if (!figures) {
            return 1;
        }
        all.push_back(*figures);
    }
    Print(builds, all, rounds, empty.PrivateDirty());
    return 0;
}
