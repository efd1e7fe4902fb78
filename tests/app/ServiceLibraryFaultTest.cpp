// What NUV tells from a file offered as its service library, how it reads its own path,
// and the message that names an unusable library.
#include "app/core/ServiceLibraryFault.h"
#include "app/core/ExeFolder.h"
#include "app/core/LibraryImage.h"
#include "common/core/GrowingRead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace nuv {
namespace {

// The first bytes of a portable executable: DOS header with the new header's offset, the
// signature, the machine and the characteristics.
std::vector<unsigned char> Image(std::uint16_t machine, std::uint16_t characteristics,
                                 std::size_t peOffset = 0x80) {
    std::vector<unsigned char> head(peOffset + 24, 0);
    head[0] = 'M';
    head[1] = 'Z';
    for (int i = 0; i < 4; ++i) {
        head[0x3C + i] = static_cast<unsigned char>(peOffset >> (8 * i));
    }
    std::memcpy(&head[peOffset], "PE\0\0", 4);
    head[peOffset + 4] = machine & 0xFF;
    head[peOffset + 5] = machine >> 8;
    head[peOffset + 22] = characteristics & 0xFF;
    head[peOffset + 23] = characteristics >> 8;
    return head;
}

TEST(LibraryImage, TellsLibrariesOfEachProcessorFromEverythingElse) {
    constexpr std::uint16_t kDll = 0x2102;
    constexpr std::uint16_t kExe = 0x0102;
    auto cutShort = Image(0x8664, kDll);
    cutShort.resize(cutShort.size() - 1);
    auto badOffset = Image(0x014C, kDll);
    badOffset[0x3F] = 0x7F;
    const std::string text = "This is not a library at all, only text named NUVAPI.dll.";
    struct {
        const char* what;
        std::vector<unsigned char> head;
        LibraryImage image;
    } const cases[] = {
        {"x86 library", Image(0x014C, kDll), LibraryImage::X86},
        {"x64 library", Image(0x8664, kDll), LibraryImage::X64},
        {"ARM64 library", Image(0xAA64, kDll), LibraryImage::OtherProcessor},
        {"x64 program", Image(0x8664, kExe), LibraryImage::NotWindowsLibrary},
        {"text", std::vector<unsigned char>(text.begin(), text.end()),
         LibraryImage::NotWindowsLibrary},
        {"empty file", {}, LibraryImage::NotWindowsLibrary},
        {"DOS program only", std::vector<unsigned char>{'M', 'Z', 0, 0},
         LibraryImage::NotWindowsLibrary},
        {"header cut short", cutShort, LibraryImage::NotWindowsLibrary},
        {"offset past the head", badOffset, LibraryImage::NotWindowsLibrary},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyLibraryImage(c.head), c.image) << c.what;
    }
}

// A module path call that writes at most `size` characters, as GetModuleFileNameW does.
struct FakeModulePath {
    std::wstring path;
    std::vector<std::size_t> sizes;
    std::size_t operator()(wchar_t* buffer, std::size_t size) {
        sizes.push_back(size);
        const std::size_t written = std::min(path.size(), size);
        path.copy(buffer, written);
        return written;
    }
};

TEST(ExeFolder, ReadsAPathLongerThanMaxPathWhole) {
    const std::wstring deep = L"C:\\" + std::wstring(600, L'd') + L"\\NUV.exe";
    FakeModulePath fake{deep, {}};
    const auto read = common::ReadGrowing(std::ref(fake));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, deep);
    EXPECT_EQ(fake.sizes, (std::vector<std::size_t>{260, 520, 1040}));
    EXPECT_EQ(FolderOfPath(*read), L"C:\\" + std::wstring(600, L'd') + L"\\");

    FakeModulePath exact{std::wstring(259, L'x'), {}};
    EXPECT_EQ(common::ReadGrowing(std::ref(exact)), std::wstring(259, L'x'));
    EXPECT_EQ(exact.sizes.size(), 1u);

    // 260 characters fill the first buffer: that is a cut path until a larger one says no.
    FakeModulePath full{std::wstring(260, L'x'), {}};
    EXPECT_EQ(common::ReadGrowing(std::ref(full)), std::wstring(260, L'x'));
    EXPECT_EQ(full.sizes.size(), 2u);
}

TEST(ExeFolder, GivesNothingForAFailedOrEndlessRead) {
    EXPECT_FALSE(common::ReadGrowing([](wchar_t*, std::size_t) { return std::size_t{0}; }));
    FakeModulePath endless{std::wstring(40000, L'x'), {}};
    EXPECT_FALSE(common::ReadGrowing(std::ref(endless)));
    EXPECT_EQ(endless.sizes.back(), 32768u);
}

TEST(ServiceLibraryFault, NamesThePathAndTheReason) {
    const std::wstring path = L"C:\\Program Files (x86)\\VORN\\NUV\\NUVAPI.dll";
    auto fault = [](LibraryFaultKind kind) {
        LibraryFault f;
        f.kind = kind;
        f.program = ServiceAbi::X86;
        return f;
    };
    LibraryFault refused = fault(LibraryFaultKind::LoadRefused);
    refused.error = 126;
    refused.errorText = L"The specified module could not be found";
    LibraryFault missing = fault(LibraryFaultKind::MissingMember);
    missing.member = ServiceMember::InitWMI;
    LibraryFault uncallable = fault(LibraryFaultKind::UncallableMember);
    uncallable.member = ServiceMember::ExecMethod;
    uncallable.candidates = {"?ExecMethod@CNUVAPI@@QAEHIPAI@Z"};
    LibraryFault ambiguous = fault(LibraryFaultKind::AmbiguousMember);
    ambiguous.member = ServiceMember::GetMute;
    ambiguous.candidates = {"?GetMute@CNUVAPI@@QAEHXZ", "?GetMute@CNUVAPI@@QAGHXZ"};
    LibraryFault noStorage = fault(LibraryFaultKind::NoObjectStorage);
    noStorage.error = 8;
    noStorage.errorText = L"Not enough memory resources are available to process this command";
    LibraryFault other64 = fault(LibraryFaultKind::OtherBitness);
    LibraryFault other32 = other64;
    other32.program = ServiceAbi::X64;
    struct {
        LibraryFault fault;
        std::wstring reason;
    } const cases[] = {
        {fault(LibraryFaultKind::NotFound), L"The file was not found."},
        {fault(LibraryFaultKind::NotWindowsLibrary), L"The file is not a Windows library."},
        {other64, L"It is a 64-bit library; this NUV is a 32-bit program and needs the 32-bit "
                  L"one."},
        {other32, L"It is a 32-bit library; this NUV is a 64-bit program and needs the 64-bit "
                  L"one."},
        {fault(LibraryFaultKind::OtherProcessor),
         L"It is a library for another kind of processor."},
        {refused, L"Windows could not load it (error 126: The specified module could not be "
                  L"found)."},
        {missing, L"It lacks the member CNUVAPI::InitWMI."},
        {uncallable, L"Its member CNUVAPI::ExecMethod has types NUV cannot call "
                     L"(?ExecMethod@CNUVAPI@@QAEHIPAI@Z)."},
        {ambiguous, L"It has more than one member CNUVAPI::GetMute that NUV could call, and none "
                    L"to prefer (?GetMute@CNUVAPI@@QAEHXZ, ?GetMute@CNUVAPI@@QAGHXZ)."},
        {fault(LibraryFaultKind::ObjectTooLarge),
         L"Its CNUVAPI object is larger than the 256 KiB that NUV keeps for it."},
        {noStorage, L"Windows could not give NUV the 256 KiB of memory it keeps for its CNUVAPI "
                    L"object (error 8: Not enough memory resources are available to process this "
                    L"command)."},
        {fault(LibraryFaultKind::NoProgramFolder),
         L"NUV could not read the name of its own folder, the only one it loads the library "
         L"from."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeLibraryFault(path, c.fault, 256 * 1024),
                  L"NUV cannot use the service library " + path + L"\n\n" + c.reason);
    }
}

TEST(ServiceLibraryFault, TakesTheMemberAndCandidatesOfAFailedChoice) {
    ServiceExportChoice choice;
    choice.problem = ExportProblem::Ambiguous;
    choice.member = ServiceMember::ExecMethod;
    choice.candidates = {"a", "b"};
    const LibraryFault fault = FaultOfChoice(choice, ServiceAbi::X64);
    EXPECT_EQ(fault.kind, LibraryFaultKind::AmbiguousMember);
    EXPECT_EQ(fault.member, ServiceMember::ExecMethod);
    EXPECT_EQ(fault.candidates, choice.candidates);
    choice.problem = ExportProblem::Missing;
    EXPECT_EQ(FaultOfChoice(choice, ServiceAbi::X64).kind, LibraryFaultKind::MissingMember);
    choice.problem = ExportProblem::Uncallable;
    EXPECT_EQ(FaultOfChoice(choice, ServiceAbi::X64).kind, LibraryFaultKind::UncallableMember);
}

} // namespace
} // namespace nuv
