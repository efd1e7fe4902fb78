// Benchmark of NUV under Wine, printing its figures: the time from a notification to
// the popup's new picture on the screen, beside the bare load and decode of the same
// picture, and NUV's idle CPU and memory. Run it in the harness environment:
//   tests/harness/wine-harness.sh run build/windows/bin/nuv_event_bench.exe [ROUNDS]
#include "display/GdiplusPtr.h"
#include "display/PictureFile.h"
#include "tests/dispatch/NuvSession.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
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

// The point of the popup where the two pictures differ most.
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
                best = {{kPopupX + x, kPopupY + y}, {a, b}};
            }
        }
    }
    return best;
}

// Load, decode and draw the picture into a surface of its size, as the popup does.
double BareDecodeMs(const std::wstring& path) {
    const double start = Now();
    nuv::ImagePtr image = nuv::LoadPictureFile(path);
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image.get(), &width);
    Gdiplus::DllExports::GdipGetImageHeight(image.get(), &height);
    Gdiplus::GpBitmap* target = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr,
                                                   &target);
    nuv::ImagePtr surface(target);
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::DllExports::GdipGetImageGraphicsContext(surface.get(), &graphics);
    nuv::GraphicsPtr drawing(graphics);
    Gdiplus::DllExports::GdipDrawImageRectI(drawing.get(), image.get(), 0, 0, width, height);
    return Now() - start;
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
    const Probe probe = FindProbe(images);
    HDC screen = GetDC(nullptr);
    std::vector<double> toScreen;
    for (int i = 0; i < rounds + 2; ++i) {
        const int which = i % 2;
        const double start = Now();
        nuv.PostEvents({kPictures[which].code});
        // A tight poll of the screen: a read costs some microseconds.
        bool shown = false;
        while (!shown && Now() - start < 10000) {
            shown = Distance(GetPixel(screen, probe.at.x, probe.at.y), probe.colour[which]) <= 6;
        }
        if (!shown) {
            std::fprintf(stderr, "the popup never showed %ls\n", kPictures[which].picture);
            ReleaseDC(nullptr, screen);
            return 1;
        }
        if (i >= 2) {
            toScreen.push_back(Now() - start);
        }
    }
    ReleaseDC(nullptr, screen);

    std::vector<double> decode;
    for (int i = 0; i < rounds; ++i) {
        decode.push_back(BareDecodeMs(images + kPictures[i % 2].picture));
    }

    // Idle: the popup has hidden itself, nothing arrives.
    testsupport::WaitFor([&] { return false; }, 3000);
    const double cpuStart = CpuMs(nuv.Process());
    const double wallStart = Now();
    testsupport::WaitFor([&] { return false; }, 5000);
    const double idleCpu = (CpuMs(nuv.Process()) - cpuStart) / (Now() - wallStart) * 100.0;

    const Stats screenStats = Summarise(toScreen);
    const Stats decodeStats = Summarise(decode);
    std::printf("NUV event benchmark (%d rounds, pictures %ls and %ls, 200 x 200)\n", rounds,
                kPictures[0].picture, kPictures[1].picture);
    std::printf("  notification to screen   median %7.2f ms   p90 %7.2f ms   max %7.2f ms\n",
                screenStats.median, screenStats.p90, screenStats.max);
    std::printf("  bare load and decode     median %7.2f ms   p90 %7.2f ms   max %7.2f ms\n",
                decodeStats.median, decodeStats.p90, decodeStats.max);
    std::printf("  idle CPU over 5 s        %.2f %%\n", idleCpu);
    std::printf("  committed private memory %.1f MiB\n",
                testsupport::PrivateBytes(nuv.Process()) / (1024.0 * 1024.0));
    if (auto gdi = testsupport::GdiObjectCount(nuv.Process())) {
        std::printf("  GDI objects              %ld\n", *gdi);
    }
    std::printf("  windows and controls     %zu\n", nuv.WindowCount());
    nuv.Stop();
    return 0;
}
