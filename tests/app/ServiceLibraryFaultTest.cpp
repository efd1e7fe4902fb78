// What NUV tells from a file offered as its service library, how it reads its own path,
// and the message that names an unusable library.
#include "app/core/ServiceLibraryFault.h"
#include "app/core/ExeFolder.h"
#include "app/core/LibraryImage.h"
#include "common/core/GrowingRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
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

// A whole image file laid out as a linker writes one: headers, a code section at 0x1000
// and a read-only data section at 0x2000 (in the file at 0x400 and 0x600), with whatever a
// test puts into them by their addresses.
class ImageFile {
public:
    static constexpr std::size_t kPe = 0x80;

    explicit ImageFile(bool is64) : m_is64(is64), m_bytes(0x800, 0) {
        m_bytes[0] = 'M';
        m_bytes[1] = 'Z';
        Put(0x3C, kPe, 4);
        std::memcpy(&m_bytes[kPe], "PE\0\0", 4);
        Put(kPe + 4, is64 ? 0x8664 : 0x014C, 2);
        Put(kPe + 6, 2, 2);
        Put(kPe + 20, OptionalSize(), 2);
        Put(kPe + 22, 0x2102, 2);
        Put(Optional(), is64 ? 0x020B : 0x010B, 2);
        Section(0, ".text", 0x1000, 0x200, 0x400, 0x60000020);
        Section(1, ".rdata", 0x2000, 0x200, 0x600, 0x40000040);
    }
    // The import directory's address, as its data directory gives it.
    void ImportsAt(std::uint32_t address) { Put(Optional() + (m_is64 ? 112 : 96) + 8, address, 4); }
    // A value at an address of the loaded image, where the file holds it.
    void At(std::uint32_t address, std::uint64_t value, std::size_t size) {
        Put(FileOffset(address), value, size);
    }
    void Text(std::uint32_t address, const std::string& text) {
        std::memcpy(&m_bytes[FileOffset(address)], text.c_str(), text.size() + 1);
    }
    std::size_t ThunkBytes() const { return m_is64 ? 8 : 4; }
    std::uint64_t ByOrdinal() const { return std::uint64_t{1} << (ThunkBytes() * 8 - 1); }
    std::vector<unsigned char> Headers() const {
        return {m_bytes.begin(), m_bytes.begin() + 0x400};
    }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    std::vector<unsigned char>& bytes() { return m_bytes; }

private:
    std::size_t Optional() const { return kPe + 24; }
    std::size_t OptionalSize() const { return m_is64 ? 240 : 224; }
    std::size_t FileOffset(std::uint32_t address) const {
        return address >= 0x2000 ? 0x600 + (address - 0x2000) : 0x400 + (address - 0x1000);
    }
    void Section(std::size_t index, const char* name, std::uint32_t address, std::uint32_t size,
                 std::uint32_t fileOffset, std::uint32_t characteristics) {
        const std::size_t at = Optional() + OptionalSize() + index * 40;
        std::memcpy(&m_bytes[at], name, std::strlen(name));
        Put(at + 8, size, 4);
        Put(at + 12, address, 4);
        Put(at + 16, size, 4);
        Put(at + 20, fileOffset, 4);
        Put(at + 36, characteristics, 4);
    }
    void Put(std::size_t at, std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            m_bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    }

    bool m_is64;
    std::vector<unsigned char> m_bytes;
};

TEST(LibraryImage, TellsCodeFromDataAndFromNoSectionAtAll) {
    for (const bool is64 : {true, false}) {
        const ImageFile image(is64);
        struct {
            std::uint32_t offset;
            bool code;
        } const cases[] = {
            {0x1000, true},  {0x1037, true},  {0x11FF, true},  {0x1200, false},
            {0x2000, false}, {0x2010, false}, {0x0100, false}, {0x9000, false},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(IsInExecutableSection(image.Headers(), c.offset), c.code)
                << (is64 ? "x64 " : "x86 ") << std::hex << c.offset;
        }
    }
    auto cut = ImageFile(true).Headers();
    cut.resize(ImageFile::kPe + 24 + 240 + 40);
    EXPECT_FALSE(IsInExecutableSection(cut, 0x1000)) << "a section table cut short is none";
    EXPECT_FALSE(IsInExecutableSection({'M', 'Z'}, 0x1000));
}

TEST(LibraryImage, ReadsTheLibrariesAndFunctionsAnImageImports) {
    for (const bool is64 : {true, false}) {
        ImageFile image(is64);
        image.ImportsAt(0x2000);
        // Two descriptors (lookup table, name, address table) and the closing empty one;
        // the second has no lookup table, as some linkers write it.
        image.At(0x2000, 0x2100, 4);
        image.At(0x200C, 0x2180, 4);
        image.At(0x2010, 0x2100, 4);
        image.At(0x2014 + 0x0C, 0x21A0, 4);
        image.At(0x2014 + 0x10, 0x2140, 4);
        const std::size_t thunk = image.ThunkBytes();
        image.At(0x2100, 0x2160, thunk);
        image.At(0x2100 + thunk, image.ByOrdinal() | 7, thunk);
        image.At(0x2140, 0x21C0, thunk);
        image.Text(0x2160 + 2, "GetTickCount64");
        image.Text(0x2180, "KERNEL32.dll");
        image.Text(0x21A0, "NUVAPI_Helper.dll");
        image.Text(0x21C0 + 2, "NuvapiHelperValue");
        const std::vector<ImportedLibrary> imports = ReadImports(image.bytes());
        ASSERT_EQ(imports.size(), 2u) << (is64 ? "x64" : "x86");
        EXPECT_EQ(imports[0].name, "KERNEL32.dll");
        EXPECT_EQ(imports[0].functions, (std::vector<std::string>{"GetTickCount64", "#7"}));
        EXPECT_EQ(imports[1].name, "NUVAPI_Helper.dll");
        EXPECT_EQ(imports[1].functions, std::vector<std::string>{"NuvapiHelperValue"});
    }
}

TEST(LibraryImage, ReadsNoImportsFromADamagedFile) {
    ImageFile none(true);
    EXPECT_TRUE(ReadImports(none.bytes()).empty()) << "no import directory";
    ImageFile outside(true);
    outside.ImportsAt(0x9000);
    EXPECT_TRUE(ReadImports(outside.bytes()).empty()) << "directory in no section";
    ImageFile endless(true);
    endless.ImportsAt(0x2000);
    endless.At(0x200C, 0x2180, 4);
    endless.bytes().resize(0x600 + 0x190);
    const auto cut = ReadImports(endless.bytes());
    ASSERT_EQ(cut.size(), 1u) << "a name running off the file's end";
    EXPECT_EQ(cut[0].name, "");
    EXPECT_TRUE(ReadImports({'M', 'Z'}).empty());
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
    LibraryFault noDependency = fault(LibraryFaultKind::MissingDependency);
    noDependency.dependency = "NUVAPI_Helper.dll";
    noDependency.error = 126;
    noDependency.errorText = L"The specified module could not be found";
    LibraryFault noFunction = fault(LibraryFaultKind::MissingImportedFunction);
    noFunction.dependency = "KERNEL32.dll";
    noFunction.function = "GetTickCount64";
    noFunction.error = 127;
    noFunction.errorText = L"The specified procedure could not be found";
    LibraryFault forwarder = fault(LibraryFaultKind::BrokenForwarder);
    forwarder.member = ServiceMember::InitWMI;
    forwarder.dependency = "NUVAPI_Gone.InitWMI";
    forwarder.error = 126;
    forwarder.errorText = L"The specified module could not be found";
    LibraryFault data = fault(LibraryFaultKind::MemberNotCode);
    data.member = ServiceMember::InitWMI;
    data.candidates = {"?InitWMI@CNUVAPI@@QAEHXZ"};
    LibraryFault virtualBase = fault(LibraryFaultKind::VirtualBase);
    virtualBase.candidates = {"??_8CNUVAPI@@7B@"};
    LibraryFault noGuard = fault(LibraryFaultKind::NoCallGuard);
    noGuard.error = 8;
    noGuard.errorText = L"Not enough memory resources are available to process this command";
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
        {noDependency, L"Windows could not load it: the library NUVAPI_Helper.dll it needs was not "
                       L"found (error 126: The specified module could not be found)."},
        {noFunction, L"Windows could not load it: the library KERNEL32.dll it needs lacks the "
                     L"function GetTickCount64 (error 127: The specified procedure could not be "
                     L"found)."},
        {forwarder, L"Its member CNUVAPI::InitWMI forwards to NUVAPI_Gone.InitWMI, which Windows "
                    L"could not load (error 126: The specified module could not be found)."},
        {data, L"Its member CNUVAPI::InitWMI (?InitWMI@CNUVAPI@@QAEHXZ) is not code."},
        {virtualBase, L"Its class CNUVAPI has a virtual base (??_8CNUVAPI@@7B@), whose "
                      L"constructor and destructor NUV cannot call safely."},
        {noGuard, L"Windows could not give NUV the thread that reports a fault in it (error 8: "
                  L"Not enough memory resources are available to process this command)."},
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

TEST(ServiceLibraryFault, NamesTheMemberThatFaultedWhatHappenedAndWhere) {
    const std::wstring path = L"C:\\Program Files (x86)\\VORN\\NUV\\NUVAPI.dll";
    const std::wstring start = L"NUV cannot use the service library " + path + L"\n\n";
    struct {
        CallFault fault;
        std::wstring reason;
    } const cases[] = {
        {{ServiceMember::InitWMI, 0xC0000005, L"NUVAPI.dll", 0x1037},
         L"Its member CNUVAPI::InitWMI crashed: access violation at NUVAPI.dll+0x1037."},
        {{ServiceMember::Constructor, 0xC000001D, L"NUVAPI.dll", 0x1000},
         L"Its member CNUVAPI::CNUVAPI crashed: illegal instruction at NUVAPI.dll+0x1000."},
        {{ServiceMember::Destructor, 0xC0000094, L"ntdll.dll", 0x9A2B0},
         L"Its member CNUVAPI::~CNUVAPI crashed: integer division by zero at ntdll.dll+0x9A2B0."},
        {{ServiceMember::GetMute, 0xC00000FD, L"", 0x7FFE12345678},
         L"Its member CNUVAPI::GetMute crashed: stack overflow at 0x7FFE12345678."},
        {{ServiceMember::ExecMethod, 0xC0000005, L"", 0},
         L"Its member CNUVAPI::ExecMethod crashed: access violation at 0x0."},
        {{ServiceMember::InitAPI, 0xE0000001, L"NUVAPI.dll", 0x10},
         L"Its member CNUVAPI::InitAPI crashed: exception 0xE0000001 at NUVAPI.dll+0x10."},
    };
    for (const auto& c : cases) {
        wchar_t text[1024];
        const std::size_t length = WriteCallFaultText(path, c.fault, text, std::size(text));
        EXPECT_EQ(std::wstring(text, length), start + c.reason);
        EXPECT_EQ(text[length], L'\0');
    }
}

TEST(ServiceLibraryFault, CutsAFaultsTextToItsBufferAndEndsIt) {
    const CallFault fault{ServiceMember::InitWMI, 0xC0000005, L"NUVAPI.dll", 0x1037};
    wchar_t text[12];
    std::fill(std::begin(text), std::end(text), L'#');
    EXPECT_EQ(WriteCallFaultText(L"C:\\NUVAPI.dll", fault, text, std::size(text)), 11u);
    EXPECT_EQ(std::wstring(text), L"NUV cannot ");
    wchar_t none = L'#';
    EXPECT_EQ(WriteCallFaultText(L"C:\\NUVAPI.dll", fault, &none, 0), 0u);
    EXPECT_EQ(none, L'#');
}

TEST(ServiceLibraryFault, ActsOnFaultsOfTheProcessorAndMemoryOnly) {
    for (const std::uint32_t code :
         {0xC0000005u, 0xC0000006u, 0xC000001Du, 0xC0000096u, 0xC0000094u, 0xC0000095u, 0xC00000FDu,
          0x80000002u, 0xC000008Cu, 0xC000008Eu, 0xC0000093u}) {
        EXPECT_NE(FaultName(code), nullptr) << std::hex << code;
    }
    // A C++ exception (the library may catch it), the debugger output's own exception, a
    // breakpoint, a single step, a guard page a stack grows by, a thread's name for a
    // debugger, RPC's exceptions.
    for (const std::uint32_t code : {0xE06D7363u, 0x40010006u, 0x4001000Au, 0x80000003u,
                                     0x80000004u, 0x80000001u, 0x406D1388u, 0x000006BAu}) {
        EXPECT_EQ(FaultName(code), nullptr) << std::hex << code;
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
