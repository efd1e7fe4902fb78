// NUV.exe's built-in resources read from the program file: the two dialog templates,
// the bar background's pixels, the manifest and the version information.
#include "common/win/UniqueHandle.h"
#include "display/GdiplusPtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"NUV.exe";
}

class NuvResources : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(token); }

    void SetUp() override {
        module.reset(LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(module) << "cannot open NUV.exe";
    }

    std::vector<unsigned char> Resource(const wchar_t* type, const wchar_t* name) {
        HRSRC found = FindResourceW(module.get(), name, type);
        if (!found) {
            return {};
        }
        const auto* bytes =
            static_cast<const unsigned char*>(LockResource(LoadResource(module.get(), found)));
        return std::vector<unsigned char>(bytes, bytes + SizeofResource(module.get(), found));
    }

    static ULONG_PTR token;
    win::UniqueModule module;
};

ULONG_PTR NuvResources::token = 0;

// The fields of an extended dialog template without controls.
struct DialogTemplate {
    DWORD exStyle = 0;
    DWORD style = 0;
    WORD items = 0;
    short cx = 0;
    short cy = 0;
    WORD menu = 0;
    WORD windowClass = 0;
    std::wstring title;
    WORD pointSize = 0;
    std::wstring typeface;
    size_t end = 0;
};

DialogTemplate ParseDialog(const std::vector<unsigned char>& data) {
    DialogTemplate t;
    size_t at = 0;
    auto word = [&]() {
        WORD w = 0;
        std::memcpy(&w, data.data() + at, 2);
        at += 2;
        return w;
    };
    auto dword = [&]() {
        DWORD d = 0;
        std::memcpy(&d, data.data() + at, 4);
        at += 4;
        return d;
    };
    auto text = [&]() {
        std::wstring s;
        for (WORD c = word(); c != 0; c = word()) {
            s += static_cast<wchar_t>(c);
        }
        return s;
    };
    EXPECT_EQ(word(), 1); // dlgVer
    EXPECT_EQ(word(), 0xFFFF);
    dword(); // helpID
    t.exStyle = dword();
    t.style = dword();
    t.items = word();
    word(); // x
    word(); // y
    t.cx = static_cast<short>(word());
    t.cy = static_cast<short>(word());
    t.menu = word();
    t.windowClass = word();
    t.title = text();
    t.pointSize = word();
    word();  // weight
    at += 2; // italic, charset
    t.typeface = text();
    t.end = at;
    return t;
}

TEST_F(NuvResources, DialogTemplatesHaveTheirStylesFontAndSizeAndNoControls) {
    struct Expected {
        int id;
        short cx;
        short cy;
    };
    for (const Expected& e : {Expected{103, 1200, 1200}, Expected{130, 215, 31}}) {
        const auto data = Resource(RT_DIALOG, MAKEINTRESOURCEW(e.id));
        ASSERT_FALSE(data.empty()) << "template " << e.id;
        const DialogTemplate t = ParseDialog(data);
        EXPECT_EQ(t.style, static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                              DS_SETFONT | DS_FIXEDSYS))
            << e.id;
        EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) << e.id;
        EXPECT_EQ(t.items, 0) << e.id;
        EXPECT_EQ(t.cx, e.cx);
        EXPECT_EQ(t.cy, e.cy);
        EXPECT_EQ(t.menu, 0);
        EXPECT_EQ(t.windowClass, 0);
        EXPECT_EQ(t.title, L"");
        EXPECT_EQ(t.pointSize, 8);
        EXPECT_EQ(t.typeface, L"MS Shell Dlg");
    }
}

TEST_F(NuvResources, BarBackgroundIsTranslucentWithRoundedCorners) {
    const auto data = Resource(L"PNG", MAKEINTRESOURCEW(131));
    ASSERT_FALSE(data.empty());
    win::UniqueGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, data.size()));
    std::memcpy(GlobalLock(block.get()), data.data(), data.size());
    GlobalUnlock(block.get());
    win::UniqueCom<IStream> stream;
    ASSERT_TRUE(SUCCEEDED(CreateStreamOnHGlobal(block.release(), TRUE, stream.put())));
    Gdiplus::GpBitmap* bitmap = nullptr;
    ASSERT_EQ(nuv::gdip::GdipCreateBitmapFromStream(stream.get(), &bitmap), Gdiplus::Ok);
    nuv::ImagePtr image(bitmap);
    UINT width = 0;
    UINT height = 0;
    nuv::gdip::GdipGetImageWidth(image.get(), &width);
    nuv::gdip::GdipGetImageHeight(image.get(), &height);
    ASSERT_EQ(width, 34u);
    ASSERT_EQ(height, 28u);
    Gdiplus::PixelFormat format = 0;
    nuv::gdip::GdipGetImagePixelFormat(image.get(), &format);
    EXPECT_TRUE(format & PixelFormatAlpha);
    int transparent = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 34; ++x) {
            const int edgeX = std::min(x, 33 - x);
            const int edgeY = std::min(y, 27 - y);
            const bool corner = (edgeY == 0 && edgeX <= 1) || (edgeY == 1 && edgeX == 0);
            Gdiplus::ARGB argb = 0;
            nuv::gdip::GdipBitmapGetPixel(bitmap, x, y, &argb);
            if (corner) {
                EXPECT_EQ(argb >> 24, 0u) << x << "," << y;
                ++transparent;
            } else {
                EXPECT_EQ(argb, 0x80656363u) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(transparent, 12);
}

TEST_F(NuvResources, ManifestAsksForAdministratorDpiAwarenessAndCommonControls6) {
    const auto data = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(data.empty());
    const std::string manifest(data.begin(), data.end());
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_EQ(manifest.find("supportedOS"), std::string::npos);
    EXPECT_EQ(manifest.find("compatibility"), std::string::npos);
}

TEST_F(NuvResources, VersionInformationNamesTheProgram) {
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    auto value = [&](const wchar_t* name) {
        std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t* text = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) {
            return std::wstring();
        }
        return std::wstring(text);
    };
    EXPECT_EQ(value(L"OriginalFilename"), L"NUV.exe");
    EXPECT_EQ(value(L"ProductName"), L"NUV");
    EXPECT_EQ(value(L"FileVersion"), L"1.0.0.0");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

} // namespace
