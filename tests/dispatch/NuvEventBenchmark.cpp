// Benchmark of NUV under Wine, printing its figures: the time from a notification to
// the popup's new picture on the screen, beside a program of its own that decodes the
// same picture and pushes it to a layered window (both on this screen, in turns), the
// time NUV takes to work through a flood of 10,000 notifications, its private memory,
// and its idle wake-ups and CPU with the bar hidden. Run it in the harness environment:
//   tests/harness/wine-harness.sh run build/windows/bin/nuv_event_bench.exe [ROUNDS]
#include "display/GdiplusPtr.h"
#include "display/PictureFile.h"
#include "tests/dispatch/NuvSession.h"
#include "tests/dispatch/ScratchPopup.h"
#include "tests/dispatch/ThreadWakeups.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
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

double MiB(std::size_t bytes) {
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(10, _wtoi(argv[1])) : 100;
    GdiplusSession gdiplus;
    const std::wstring images = testsupport::ProgramFolder() + L"images\\";

    testsupport::NuvRunOptions options;
    options.pictureFolder = testsupport::ProgramFolder() + L"images";
    NuvRun nuv;
    if (!nuv.Start(options)) {
        std::fprintf(stderr, "NUV did not start\n");
        return 1;
    }
    const std::size_t memoryAtStart = testsupport::PrivateBytes(nuv.Process());
    const auto wakeups = testsupport::ThreadWakeups::Of(nuv.Process());
    const Probe probe = FindProbe(images);
    const POINT atPopup = {kPopupX + probe.at.x, kPopupY + probe.at.y};
    const POINT atScratch = {kScratchX + probe.at.x, kScratchY + probe.at.y};
    testsupport::ScratchPopup scratch(kScratchX, kScratchY);
    if (!scratch) {
        std::fprintf(stderr, "no window for the yardstick\n");
        return 1;
    }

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
            return 1;
        }
        // The first round of each picture fills what is kept.
        if (i >= 2) {
            toScreen.push_back(*nuvMs);
            fromScratch.push_back(*scratchMs);
        }
    }
    ReleaseDC(nullptr, screen);
    const std::size_t memoryAfterRounds = testsupport::PrivateBytes(nuv.Process());

    const unsigned long long wakeBeforeFlood = wakeups ? wakeups->Count() : 0;
    const double floodStart = Now();
    const bool posted = nuv.Post(testsupport::FloodPosts(kFloodSize));
    const double postedMs = Now() - floodStart;
    if (!posted || !nuv.Fence(kFloodTimeoutMs)) {
        std::fprintf(stderr, "the flood was not worked through\n");
        return 1;
    }
    const double floodMs = Now() - floodStart;
    const unsigned long long floodWakeups = wakeups ? wakeups->Count() - wakeBeforeFlood : 0;
    const std::size_t memoryAfterFlood = testsupport::PrivateBytes(nuv.Process());

    // Idle: the popup has hidden itself, the bar is hidden, nothing arrives.
    testsupport::WaitFor([&] { return false; }, 3000);
    const double cpuStart = CpuMs(nuv.Process());
    const unsigned long long wakeStart = wakeups ? wakeups->Count() : 0;
    const double wallStart = Now();
    testsupport::WaitFor([&] { return false; }, 5000);
    const double idleSeconds = (Now() - wallStart) / 1000.0;
    const double idleCpu = (CpuMs(nuv.Process()) - cpuStart) / (idleSeconds * 10.0);

    const Stats screenStats = Summarise(toScreen);
    const Stats scratchStats = Summarise(fromScratch);
    std::printf("NUV event benchmark (%d rounds, pictures %ls and %ls, 200 x 200)\n", rounds,
                kPictures[0].picture, kPictures[1].picture);
    std::printf("  notification to screen   median %7.2f ms   p90 %7.2f ms   max %7.2f ms\n",
                screenStats.median, screenStats.p90, screenStats.max);
    std::printf("  decode and push, own     median %7.2f ms   p90 %7.2f ms   max %7.2f ms\n",
                scratchStats.median, scratchStats.p90, scratchStats.max);
    std::printf("  ratio of the medians     %.2f\n", screenStats.median / scratchStats.median);
    std::printf("  flood of %zu            %.0f ms (%.3f ms each; posting took %.0f ms)\n",
                kFloodSize, floodMs, floodMs / kFloodSize, postedMs);
    std::printf("  private memory           %.1f MiB at start, %.1f after the rounds, %.1f after "
                "the flood\n",
                MiB(memoryAtStart), MiB(memoryAfterRounds), MiB(memoryAfterFlood));
    if (wakeups) {
        std::printf("  idle wake-ups, bar hidden %.1f per second (%llu during the flood)\n",
                    (wakeups->Count() - wakeStart) / idleSeconds, floodWakeups);
    }
    std::printf("  idle CPU over 5 s        %.2f %%\n", idleCpu);
    if (auto gdi = testsupport::GdiObjectCount(nuv.Process())) {
        std::printf("  GDI objects              %ld\n", *gdi);
    }
    std::printf("  windows and controls     %zu\n", nuv.WindowCount());
    nuv.Stop();
    return 0;
}
