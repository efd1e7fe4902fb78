// The service library's members by their whole Microsoft decorations, as clang in
// Microsoft mode (and the maker's compiler) exports them for x86 and x64.
#include "app/core/ServiceExports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace nuv {
namespace {

using M = ServiceMember;
using C = MemberConvention;
using R = ResultReading;
constexpr ServiceAbi X86 = ServiceAbi::X86;
constexpr ServiceAbi X64 = ServiceAbi::X64;

struct Binding {
    C convention;
    R result;
};
constexpr std::optional<Binding> kRefused = std::nullopt;

struct NameCase {
    const char* name;
    M member;
    ServiceAbi abi;
    std::optional<Binding> bound;
};

const NameCase kNames[] = {
    // The stand-in's spellings, as NUV calls them.
    {"??0CNUVAPI@@QAE@XZ", M::Constructor, X86, Binding{C::ThisCall, R::None}},
    {"??0CNUVAPI@@QEAA@XZ", M::Constructor, X64, Binding{C::ThisCall, R::None}},
    {"??1CNUVAPI@@QAE@XZ", M::Destructor, X86, Binding{C::ThisCall, R::None}},
    {"??1CNUVAPI@@UEAA@XZ", M::Destructor, X64, Binding{C::ThisCall, R::None}}, // virtual
    {"?SetMainHandle@CNUVAPI@@QAEHPAUHWND__@@@Z", M::SetMainHandle, X86,
     Binding{C::ThisCall, R::Accumulator}},
    {"?SetMainHandle@CNUVAPI@@QEAAHPEAUHWND__@@@Z", M::SetMainHandle, X64,
     Binding{C::ThisCall, R::Accumulator}},
    {"?ExecMethod@CNUVAPI@@QAEH_KPAI@Z", M::ExecMethod, X86, Binding{C::ThisCall, R::Accumulator}},
    {"?ExecMethod@CNUVAPI@@QEAAH_KPEAI@Z", M::ExecMethod, X64,
     Binding{C::ThisCall, R::Accumulator}},
    {"?WriteMethod@CNUVAPI@@QAEH_K@Z", M::WriteMethod, X86, Binding{C::ThisCall, R::Accumulator}},
    {"?GetMute@CNUVAPI@@QEAAHXZ", M::GetMute, X64, Binding{C::ThisCall, R::Accumulator}},
    // Spellings the ABI cannot tell apart from those.
    {"??_FCNUVAPI@@QAEXXZ", M::Constructor, X86, Binding{C::ThisCall, R::None}}, // closure
    {"??_FCNUVAPI@@QEAAXXZ", M::Constructor, X64, Binding{C::ThisCall, R::None}},
    {"?InitAPI@CNUVAPI@@QAEKXZ", M::InitAPI, X86, Binding{C::ThisCall, R::Accumulator}},
    {"?InitAPI@CNUVAPI@@QEAAJXZ", M::InitAPI, X64, Binding{C::ThisCall, R::Accumulator}},
    {"?InitWMI@CNUVAPI@@QBEIXZ", M::InitWMI, X86, Binding{C::ThisCall, R::Accumulator}}, // const
    {"?InitAudio@CNUVAPI@@QAE_NXZ", M::InitAudio, X86, Binding{C::ThisCall, R::LowByte}},
    {"?ExecMethod@CNUVAPI@@QEAA_N_KPEAI@Z", M::ExecMethod, X64, Binding{C::ThisCall, R::LowByte}},
    {"?ExecMethod@CNUVAPI@@QAEH_JAAH@Z", M::ExecMethod, X86,
     Binding{C::ThisCall, R::Accumulator}}, // (__int64, int&)
    {"?ExecMethod@CNUVAPI@@QEAAH_JAEAH@Z", M::ExecMethod, X64,
     Binding{C::ThisCall, R::Accumulator}},
    {"?ExecMethod@CNUVAPI@@QAEH_KPAJ@Z", M::ExecMethod, X86, Binding{C::ThisCall, R::Accumulator}},
    {"?ExecMethod@CNUVAPI@@QEAAH_KQEAI@Z", M::ExecMethod, X64,
     Binding{C::ThisCall, R::Accumulator}}, // unsigned int* const
    {"?SetMainHandle@CNUVAPI@@QBEJPAX@Z", M::SetMainHandle, X86,
     Binding{C::ThisCall, R::Accumulator}}, // void*, const
    {"?SetMainHandle@CNUVAPI@@QECAHPEBX@Z", M::SetMainHandle, X64,
     Binding{C::ThisCall, R::Accumulator}}, // const void*, volatile
    {"?WriteMethod@CNUVAPI@@QEAAH_J@Z", M::WriteMethod, X64, Binding{C::ThisCall, R::Accumulator}},
    {"?GetMute@CNUVAPI@@UAEHXZ", M::GetMute, X86, Binding{C::ThisCall, R::Accumulator}},  // virtual
    {"?GetMute@CNUVAPI@@AEAAHXZ", M::GetMute, X64, Binding{C::ThisCall, R::Accumulator}}, // private
    {"?GetBrightness@CNUVAPI@@QEGAAHXZ", M::GetBrightness, X64,
     Binding{C::ThisCall, R::Accumulator}}, // &-qualified
    // x86 members declared with another convention are called with it.
    {"?StartNUVAPIEvent@CNUVAPI@@QAGHXZ", M::StartNUVAPIEvent, X86,
     Binding{C::StdCall, R::Accumulator}},
    {"?StopNUVAPIEvent@CNUVAPI@@QAAHXZ", M::StopNUVAPIEvent, X86,
     Binding{C::Cdecl, R::Accumulator}},
    {"?ExecMethod@CNUVAPI@@QAGH_KPAI@Z", M::ExecMethod, X86, Binding{C::StdCall, R::Accumulator}},
    {"??0CNUVAPI@@QAG@XZ", M::Constructor, X86, Binding{C::StdCall, R::None}},
    // x64 has one convention: __fastcall and __stdcall members are decorated as it.
    {"?GetVolume@CNUVAPI@@QEAAHXZ", M::GetVolume, X64, Binding{C::ThisCall, R::Accumulator}},

    // Not callable as NUV calls them: other types.
    {"?ExecMethod@CNUVAPI@@QAEHIPAI@Z", M::ExecMethod, X86, kRefused}, // 32-bit selector
    {"?ExecMethod@CNUVAPI@@QEAAHIPEAI@Z", M::ExecMethod, X64, kRefused},
    {"?ExecMethod@CNUVAPI@@QAEH_KPBI@Z", M::ExecMethod, X86, kRefused},   // const state
    {"?ExecMethod@CNUVAPI@@QEAAH_KPEAG@Z", M::ExecMethod, X64, kRefused}, // 16-bit state
    {"?ExecMethod@CNUVAPI@@QAEH_KPA_K@Z", M::ExecMethod, X86, kRefused},  // 64-bit state
    {"?ExecMethod@CNUVAPI@@QEAAH_K0@Z", M::ExecMethod, X64, kRefused},    // (u64, u64)
    {"?ExecMethod@CNUVAPI@@QAEH_K@Z", M::ExecMethod, X86, kRefused},      // one parameter
    {"?WriteMethod@CNUVAPI@@QAEHI@Z", M::WriteMethod, X86, kRefused},
    {"?WriteMethod@CNUVAPI@@QEAAH_K0@Z", M::WriteMethod, X64, kRefused},
    {"?WriteMethod@CNUVAPI@@QAAH_KZZ", M::WriteMethod, X86, kRefused}, // varargs
    {"?WriteMethod@CNUVAPI@@QEAAH_KZZ", M::WriteMethod, X64, kRefused},
    {"?SetMainHandle@CNUVAPI@@QAEHH@Z", M::SetMainHandle, X86, kRefused},
    {"?SetMainHandle@CNUVAPI@@QEAAHAEAPEAUHWND__@@@Z", M::SetMainHandle, X64, kRefused}, // HWND&
    {"?SetMainHandle@CNUVAPI@@QAEHPAUHMENU__@@@Z", M::SetMainHandle, X86, kRefused},
    {"?InitWMI@CNUVAPI@@QAEXXZ", M::InitWMI, X86, kRefused},       // void
    {"?InitWMI@CNUVAPI@@QAEXH@Z", M::InitWMI, X86, kRefused},      // void, a parameter
    {"?InitAudio@CNUVAPI@@QEAAFH@Z", M::InitAudio, X64, kRefused}, // short
    {"?GetVolume@CNUVAPI@@QAEDXZ", M::GetVolume, X86, kRefused},   // char
    {"?GetVolume@CNUVAPI@@QAE_JXZ", M::GetVolume, X86, kRefused},  // __int64
    {"?GetVolume@CNUVAPI@@QAEHH@Z", M::GetVolume, X86, kRefused},
    {"??0CNUVAPI@@QAE@H@Z", M::Constructor, X86, kRefused},       // a parameter with its default
    {"??0CNUVAPI@@QAE@ABV0@@Z", M::Constructor, X86, kRefused},   // copy constructor
    {"??0CNUVAPI@@QEAA@AEBV0@@Z", M::Constructor, X64, kRefused}, // copy constructor
    {"??_FCNUVAPI@@QAEHXZ", M::Constructor, X86, kRefused},
    // Not callable: conventions, static members, data, the other ABI, g++'s names.
    {"?GetVolume@CNUVAPI@@QAIHXZ", M::GetVolume, X86, kRefused},               // __fastcall
    {"?StartNUVAPIEvent@CNUVAPI@@QAQHXZ", M::StartNUVAPIEvent, X86, kRefused}, // __vectorcall
    {"?StartNUVAPIEvent@CNUVAPI@@QEAQHXZ", M::StartNUVAPIEvent, X64, kRefused},
    {"?GetBrightness@CNUVAPI@@SAHXZ", M::GetBrightness, X86, kRefused}, // static
    {"?GetVolume@CNUVAPI@@2HA", M::GetVolume, X86, kRefused},           // static data
    {"?GetVolume@CNUVAPI@@QEAAHXZ", M::GetVolume, X86, kRefused},
    {"?GetVolume@CNUVAPI@@QAEHXZ", M::GetVolume, X64, kRefused},
    {"??0CNUVAPI@@QAE@XZ", M::Constructor, X64, kRefused},
    {"?GetVolume@CNUVAPI@@QAEHXZtrailing", M::GetVolume, X86, kRefused},
    {"?GetVolume@CNUVAPI@@QAEH", M::GetVolume, X86, kRefused}, // cut short
    {"?GetVolume@CNUVAPI@@Q", M::GetVolume, X86, kRefused},
    {"?ExecMethod@CNUVAPI@@QAEH_KPA", M::ExecMethod, X86, kRefused},
    {"?ExecMethod@CNUVAPI@@QAEH_K1@Z", M::ExecMethod, X86, kRefused}, // no such back-reference
    // Other names and classes.
    {"??_GCNUVAPI@@QAEPAXI@Z", M::Destructor, X86, kRefused}, // deleting destructor
    {"??0CNUVAPIEx@@QAE@XZ", M::Constructor, X86, kRefused},
    {"?GetVolume@CNUVAPI@Inner@@QAEHXZ", M::GetVolume, X86, kRefused}, // nested in Inner
    {"?GetVolumeLevel@CNUVAPI@@QAEHXZ", M::GetVolume, X86, kRefused},
    {"_ZN7CNUVAPI9GetVolumeEv", M::GetVolume, X64, kRefused},
    {"", M::GetVolume, X86, kRefused},
};

TEST(ServiceExports, BindsEachDecorationOnlyWhenNuvCanCallItSo) {
    for (const NameCase& c : kNames) {
        const auto bound = BindAsMember(c.name, c.member, c.abi);
        SCOPED_TRACE(std::string(c.name) + (c.abi == X86 ? " on x86" : " on x64"));
        ASSERT_EQ(bound.has_value(), c.bound.has_value());
        if (bound) {
            EXPECT_EQ(bound->exportName, c.name);
            EXPECT_EQ(bound->convention, c.bound->convention);
            EXPECT_EQ(bound->result, c.bound->result);
        }
    }
}

TEST(ServiceExports, NoDecorationBindsTwoMembers) {
    for (const NameCase& c : kNames) {
        int members = 0;
        for (std::size_t m = 0; m < kServiceMemberCount; ++m) {
            members += BindAsMember(c.name, static_cast<M>(m), c.abi) ? 1 : 0;
        }
        EXPECT_LE(members, 1) << c.name;
    }
}

// The export tables of the stand-in's x86 and x64 builds, with the copy assignment the
// compiler adds and another class of the same library.
std::vector<std::string> Library(ServiceAbi abi) {
    if (abi == X86) {
        return {"??0CNUVAPI@@QAE@ABV0@@Z",
                "??0CNUVAPI@@QAE@XZ",
                "??1CNUVAPI@@QAE@XZ",
                "??4CNUVAPI@@QAEAAV0@ABV0@@Z",
                "?ExecMethod@CNUVAPI@@QAEH_KPAI@Z",
                "?GetBrightness@CNUVAPI@@QAEHXZ",
                "?GetMute@CNUVAPI@@QAEHXZ",
                "?GetVolume@CNUVAPI@@QAEHXZ",
                "?GetVolume@CAudio@@QAEHXZ",
                "?InitAPI@CNUVAPI@@QAEHXZ",
                "?InitAudio@CNUVAPI@@QAEHXZ",
                "?InitWMI@CNUVAPI@@QAEHXZ",
                "?SetMainHandle@CNUVAPI@@QAEHPAUHWND__@@@Z",
                "?StartNUVAPIEvent@CNUVAPI@@QAEHXZ",
                "?StopNUVAPIEvent@CNUVAPI@@QAEHXZ",
                "?WriteMethod@CNUVAPI@@QAEH_K@Z",
                "DllMain"};
    }
    return {"??0CNUVAPI@@QEAA@AEBV0@@Z",
            "??0CNUVAPI@@QEAA@XZ",
            "??1CNUVAPI@@QEAA@XZ",
            "??4CNUVAPI@@QEAAAEAV0@AEBV0@@Z",
            "?ExecMethod@CNUVAPI@@QEAAH_KPEAI@Z",
            "?GetBrightness@CNUVAPI@@QEAAHXZ",
            "?GetMute@CNUVAPI@@QEAAHXZ",
            "?GetVolume@CNUVAPI@@QEAAHXZ",
            "?InitAPI@CNUVAPI@@QEAAHXZ",
            "?InitAudio@CNUVAPI@@QEAAHXZ",
            "?InitWMI@CNUVAPI@@QEAAHXZ",
            "?SetMainHandle@CNUVAPI@@QEAAHPEAUHWND__@@@Z",
            "?StartNUVAPIEvent@CNUVAPI@@QEAAHXZ",
            "?StopNUVAPIEvent@CNUVAPI@@QEAAHXZ",
            "?WriteMethod@CNUVAPI@@QEAAH_K@Z"};
}

std::vector<std::string> Without(std::vector<std::string> exports, const std::string& name) {
    exports.erase(std::remove(exports.begin(), exports.end(), name), exports.end());
    return exports;
}

std::vector<std::string> With(std::vector<std::string> exports,
                              const std::vector<std::string>& more) {
    exports.insert(exports.end(), more.begin(), more.end());
    return exports;
}

TEST(ServiceExports, BindsEveryMemberOfTheStandInsLibraries) {
    for (ServiceAbi abi : {X86, X64}) {
        const ServiceExportChoice choice = ChooseServiceExports(Library(abi), abi);
        ASSERT_EQ(choice.problem, ExportProblem::None);
        const auto& m = choice.members;
        EXPECT_EQ(m[size_t(M::Constructor)].exportName,
                  abi == X86 ? "??0CNUVAPI@@QAE@XZ" : "??0CNUVAPI@@QEAA@XZ");
        EXPECT_EQ(m[size_t(M::GetVolume)].exportName,
                  abi == X86 ? "?GetVolume@CNUVAPI@@QAEHXZ" : "?GetVolume@CNUVAPI@@QEAAHXZ");
        for (const BoundMember& member : m) {
            EXPECT_FALSE(member.exportName.empty());
        }
    }
}

// One exact candidate beside others naming the same member: the one NUV can call, or the
// preferred one of those it can call, is bound.
struct PairCase {
    const char* what;
    ServiceAbi abi;
    std::vector<std::string> removed;
    std::vector<std::string> added;
    M member;
    std::string chosen;
};

TEST(ServiceExports, SortsOutOverloadsConstTwinsAndTheClosure) {
    const PairCase cases[] = {
        {"32-bit selector overload",
         X86,
         {},
         {"?ExecMethod@CNUVAPI@@QAEHIPAI@Z"},
         M::ExecMethod,
         "?ExecMethod@CNUVAPI@@QAEH_KPAI@Z"},
        {"16-bit state overload",
         X64,
         {},
         {"?ExecMethod@CNUVAPI@@QEAAH_KPEAG@Z"},
         M::ExecMethod,
         "?ExecMethod@CNUVAPI@@QEAAH_KPEAI@Z"},
        {"int overload of SetMainHandle",
         X86,
         {},
         {"?SetMainHandle@CNUVAPI@@QAEHH@Z"},
         M::SetMainHandle,
         "?SetMainHandle@CNUVAPI@@QAEHPAUHWND__@@@Z"},
        {"const twin",
         X86,
         {},
         {"?GetVolume@CNUVAPI@@QBEHXZ"},
         M::GetVolume,
         "?GetVolume@CNUVAPI@@QAEHXZ"},
        {"const twin listed first",
         X64,
         {"?GetMute@CNUVAPI@@QEAAHXZ"},
         {"?GetMute@CNUVAPI@@QEBAHXZ", "?GetMute@CNUVAPI@@QEAAHXZ"},
         M::GetMute,
         "?GetMute@CNUVAPI@@QEAAHXZ"},
        {"only a const one",
         X64,
         {"?GetMute@CNUVAPI@@QEAAHXZ"},
         {"?GetMute@CNUVAPI@@QEBAHXZ"},
         M::GetMute,
         "?GetMute@CNUVAPI@@QEBAHXZ"},
        {"private twin",
         X86,
         {},
         {"?InitAPI@CNUVAPI@@AAEHXZ"},
         M::InitAPI,
         "?InitAPI@CNUVAPI@@QAEHXZ"},
        {"public const before private plain",
         X86,
         {"?InitAPI@CNUVAPI@@QAEHXZ"},
         {"?InitAPI@CNUVAPI@@AAEHXZ", "?InitAPI@CNUVAPI@@QBEHXZ"},
         M::InitAPI,
         "?InitAPI@CNUVAPI@@QBEHXZ"},
        {"protected overload with a parameter",
         X86,
         {},
         {"?InitAPI@CNUVAPI@@IAEHH@Z"},
         M::InitAPI,
         "?InitAPI@CNUVAPI@@QAEHXZ"},
        {"default-argument constructor",
         X86,
         {"??0CNUVAPI@@QAE@XZ"},
         {"??0CNUVAPI@@QAE@H@Z", "??_FCNUVAPI@@QAEXXZ"},
         M::Constructor,
         "??_FCNUVAPI@@QAEXXZ"},
        {"default-argument constructor",
         X64,
         {"??0CNUVAPI@@QEAA@XZ"},
         {"??0CNUVAPI@@QEAA@H@Z", "??_FCNUVAPI@@QEAAXXZ"},
         M::Constructor,
         "??_FCNUVAPI@@QEAAXXZ"},
        {"default constructor before the closure",
         X86,
         {},
         {"??_FCNUVAPI@@QAEXXZ"},
         M::Constructor,
         "??0CNUVAPI@@QAE@XZ"},
        {"virtual destructor",
         X64,
         {"??1CNUVAPI@@QEAA@XZ"},
         {"??1CNUVAPI@@UEAA@XZ"},
         M::Destructor,
         "??1CNUVAPI@@UEAA@XZ"},
        {"bool ExecMethod beside an uncallable one",
         X86,
         {"?ExecMethod@CNUVAPI@@QAEH_KPAI@Z"},
         {"?ExecMethod@CNUVAPI@@QAE_N_KPAI@Z", "?ExecMethod@CNUVAPI@@QAE_NIPAI@Z"},
         M::ExecMethod,
         "?ExecMethod@CNUVAPI@@QAE_N_KPAI@Z"},
        {"__stdcall overloads",
         X86,
         {"?WriteMethod@CNUVAPI@@QAEH_K@Z"},
         {"?WriteMethod@CNUVAPI@@QAGHI@Z", "?WriteMethod@CNUVAPI@@QAGH_K@Z"},
         M::WriteMethod,
         "?WriteMethod@CNUVAPI@@QAGH_K@Z"},
    };
    for (const PairCase& c : cases) {
        std::vector<std::string> exports = Library(c.abi);
        for (const std::string& name : c.removed) {
            exports = Without(exports, name);
        }
        const ServiceExportChoice choice = ChooseServiceExports(With(exports, c.added), c.abi);
        ASSERT_EQ(choice.problem, ExportProblem::None) << c.what;
        EXPECT_EQ(choice.members[size_t(c.member)].exportName, c.chosen) << c.what;
    }
}

struct ProblemCase {
    const char* what;
    ServiceAbi abi;
    std::vector<std::string> removed;
    std::vector<std::string> added;
    ExportProblem problem;
    M member;
    std::vector<std::string> candidates;
};

TEST(ServiceExports, NamesTheFirstMemberItCannotBindAndWhy) {
    const ProblemCase cases[] = {
        {"InitWMI missing",
         X86,
         {"?InitWMI@CNUVAPI@@QAEHXZ"},
         {},
         ExportProblem::Missing,
         M::InitWMI,
         {}},
        {"no default constructor nor closure",
         X64,
         {"??0CNUVAPI@@QEAA@XZ"},
         {"??0CNUVAPI@@QEAA@H@Z"},
         ExportProblem::Uncallable,
         M::Constructor,
         {"??0CNUVAPI@@QEAA@AEBV0@@Z", "??0CNUVAPI@@QEAA@H@Z"}},
        {"only a 32-bit selector",
         X86,
         {"?ExecMethod@CNUVAPI@@QAEH_KPAI@Z"},
         {"?ExecMethod@CNUVAPI@@QAEHIPAI@Z"},
         ExportProblem::Uncallable,
         M::ExecMethod,
         {"?ExecMethod@CNUVAPI@@QAEHIPAI@Z"}},
        {"__fastcall on x86",
         X86,
         {"?GetVolume@CNUVAPI@@QAEHXZ"},
         {"?GetVolume@CNUVAPI@@QAIHXZ"},
         ExportProblem::Uncallable,
         M::GetVolume,
         {"?GetVolume@CNUVAPI@@QAIHXZ"}},
        {"void InitAPI",
         X64,
         {"?InitAPI@CNUVAPI@@QEAAHXZ"},
         {"?InitAPI@CNUVAPI@@QEAAXXZ"},
         ExportProblem::Uncallable,
         M::InitAPI,
         {"?InitAPI@CNUVAPI@@QEAAXXZ"}},
        {"two callable ExecMethod overloads",
         X86,
         {},
         {"?ExecMethod@CNUVAPI@@QAEH_JAAH@Z"},
         ExportProblem::Ambiguous,
         M::ExecMethod,
         {"?ExecMethod@CNUVAPI@@QAEH_KPAI@Z", "?ExecMethod@CNUVAPI@@QAEH_JAAH@Z"}},
        {"a thiscall and a stdcall twin",
         X86,
         {},
         {"?GetMute@CNUVAPI@@QAGHXZ"},
         ExportProblem::Ambiguous,
         M::GetMute,
         {"?GetMute@CNUVAPI@@QAEHXZ", "?GetMute@CNUVAPI@@QAGHXZ"}},
    };
    for (const ProblemCase& c : cases) {
        std::vector<std::string> exports = Library(c.abi);
        for (const std::string& name : c.removed) {
            exports = Without(exports, name);
        }
        const ServiceExportChoice choice = ChooseServiceExports(With(exports, c.added), c.abi);
        EXPECT_EQ(choice.problem, c.problem) << c.what;
        EXPECT_EQ(choice.member, c.member) << c.what;
        EXPECT_EQ(choice.candidates, c.candidates) << c.what;
    }

    const ServiceExportChoice otherAbi = ChooseServiceExports(Library(X86), X64);
    EXPECT_EQ(otherAbi.problem, ExportProblem::Uncallable);
    EXPECT_EQ(otherAbi.member, M::Constructor);
    EXPECT_EQ(ChooseServiceExports({}, X86).problem, ExportProblem::Missing);
}

TEST(ServiceExports, ReadsABoolFromTheLowByteAndAnIntWhole) {
    struct {
        R reading;
        std::uint32_t accumulator;
        int result;
    } const cases[] = {
        {R::Accumulator, 0, 0},         {R::Accumulator, 1, 1},
        {R::Accumulator, 0x100, 0x100}, {R::Accumulator, 0xFFFFFFFFu, -1},
        {R::LowByte, 0x100, 0},         {R::LowByte, 0xCCCCCC00u, 0},
        {R::LowByte, 0x01, 1},          {R::LowByte, 0xFFFFFF01u, 1},
        {R::None, 0x12345678, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadResult(c.reading, c.accumulator), c.result) << std::hex << c.accumulator;
    }
}

TEST(ServiceExports, NamesMembersAsAUserReadsThem) {
    EXPECT_EQ(MemberDisplayName(M::InitWMI), "CNUVAPI::InitWMI");
    EXPECT_EQ(MemberDisplayName(M::Constructor), "CNUVAPI::CNUVAPI");
    EXPECT_EQ(MemberDisplayName(M::Destructor), "CNUVAPI::~CNUVAPI");
}

TEST(ServiceExports, TellsAVirtualBaseFromItsTableOrItsDestructor) {
    // A class with a virtual base exports the same constructor and destructor decorations
    // as one without; what it exports besides them shows it.
    const std::vector<std::string> plain = {"??0CNUVAPI@@QEAA@XZ", "??1CNUVAPI@@QEAA@XZ",
                                            "??4CNUVAPI@@QEAAAEAV0@AEBV0@@Z", "??_7CNUVAPI@@6B@",
                                            "??_FCNUVAPI@@QEAAXXZ"};
    EXPECT_EQ(VirtualBaseMark(plain), std::nullopt);
    struct {
        const char* what;
        std::vector<std::string> exports;
        std::string mark;
    } const cases[] = {
        {"x64 table and destructor",
         {"??0CNUVAPI@@QEAA@XZ", "??_8CNUVAPI@@7B@", "??_DCNUVAPI@@QEAAXXZ"},
         "??_8CNUVAPI@@7B@"},
        {"x86 destructor only",
         {"??0CNUVAPI@@QAE@XZ", "??_DCNUVAPI@@QAEXXZ"},
         "??_DCNUVAPI@@QAEXXZ"},
        {"table of one base's path",
         {"??_8CNUVAPI@@7BNuvapiBase@@@"},
         "??_8CNUVAPI@@7BNuvapiBase@@@"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualBaseMark(c.exports), c.mark) << c.what;
    }
    EXPECT_EQ(VirtualBaseMark({"??_8CNUVAPIX@@7B@", "??_DOther@@QAEXXZ"}), std::nullopt)
        << "another class's";
}

} // namespace
} // namespace nuv
