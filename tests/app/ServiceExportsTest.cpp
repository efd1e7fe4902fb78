// The service library's members by their Microsoft decorations, as the maker's compiler
// exports them for x86 and x64.
#include "app/core/ServiceExports.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

using M = ServiceMember;
constexpr ServiceAbi X86 = ServiceAbi::X86;
constexpr ServiceAbi X64 = ServiceAbi::X64;

struct NameCase {
    const char* name;
    M member;
    ServiceAbi abi;
    bool matches;
};

const NameCase kNames[] = {
    {"??0CNUVAPI@@QAE@XZ", M::Constructor, X86, true},
    {"??0CNUVAPI@@QEAA@XZ", M::Constructor, X64, true},
    {"??1CNUVAPI@@QAE@XZ", M::Destructor, X86, true},
    {"??1CNUVAPI@@QEAA@XZ", M::Destructor, X64, true},
    {"??1CNUVAPI@@UAE@XZ", M::Destructor, X86, true}, // virtual
    {"?SetMainHandle@CNUVAPI@@QAEHPAUHWND__@@@Z", M::SetMainHandle, X86, true},
    {"?SetMainHandle@CNUVAPI@@QEAAHPEAUHWND__@@@Z", M::SetMainHandle, X64, true},
    {"?InitAPI@CNUVAPI@@QAEHXZ", M::InitAPI, X86, true},
    {"?InitAudio@CNUVAPI@@QEAAHXZ", M::InitAudio, X64, true},
    {"?InitWMI@CNUVAPI@@QAEHXZ", M::InitWMI, X86, true},
    {"?ExecMethod@CNUVAPI@@QAEH_KPAI@Z", M::ExecMethod, X86, true},
    {"?ExecMethod@CNUVAPI@@QEAAH_KPEAI@Z", M::ExecMethod, X64, true},
    {"?ExecMethod@CNUVAPI@@QAEH_KPAK@Z", M::ExecMethod, X86, true}, // unsigned long*
    {"?WriteMethod@CNUVAPI@@QAEH_K@Z", M::WriteMethod, X86, true},
    {"?WriteMethod@CNUVAPI@@QEAAH_K@Z", M::WriteMethod, X64, true},
    {"?StartNUVAPIEvent@CNUVAPI@@QAEHXZ", M::StartNUVAPIEvent, X86, true},
    {"?StopNUVAPIEvent@CNUVAPI@@QEAAHXZ", M::StopNUVAPIEvent, X64, true},
    {"?GetVolume@CNUVAPI@@QAEHXZ", M::GetVolume, X86, true},
    {"?GetBrightness@CNUVAPI@@QEAAHXZ", M::GetBrightness, X64, true},
    {"?GetMute@CNUVAPI@@UAEHXZ", M::GetMute, X86, true},  // virtual
    {"?GetMute@CNUVAPI@@QBEHXZ", M::GetMute, X86, true},  // const
    {"?GetMute@CNUVAPI@@AEAAHXZ", M::GetMute, X64, true}, // private
    // Not these: other classes, longer members, static members and data, copies,
    // other calling conventions and the other ABI's decorations.
    {"??0CNUVAPI@@QAE@ABV0@@Z", M::Constructor, X86, false},     // copy constructor
    {"??0CNUVAPI@@QEAA@AEBV0@@Z", M::Constructor, X64, false},   // copy constructor
    {"??0CNUVAPI@@QAE@$$QAV0@@Z", M::Constructor, X86, false},   // move constructor
    {"??4CNUVAPI@@QAEAAV0@ABV0@@Z", M::Constructor, X86, false}, // assignment
    {"??_GCNUVAPI@@QAEPAXI@Z", M::Destructor, X86, false},       // deleting destructor
    {"??0CNUVAPIEx@@QAE@XZ", M::Constructor, X86, false},
    {"??1CNUVAPIEx@@QEAA@XZ", M::Destructor, X64, false},
    {"?GetVolume@CNUVAPIEx@@QAEHXZ", M::GetVolume, X86, false},
    {"?GetVolume@CAudio@@QAEHXZ", M::GetVolume, X86, false},
    {"?GetVolume@CNUVAPI@Inner@@QAEHXZ", M::GetVolume, X86, false}, // nested in Inner
    {"?GetVolumeLevel@CNUVAPI@@QAEHXZ", M::GetVolume, X86, false},
    {"?InitAudioDevice@CNUVAPI@@QEAAHXZ", M::InitAudio, X64, false},
    {"?StartNUVAPIEventEx@CNUVAPI@@QAEHXZ", M::StartNUVAPIEvent, X86, false},
    {"?GetVolume@CNUVAPI@@SAHXZ", M::GetVolume, X86, false},  // static
    {"?GetVolume@CNUVAPI@@2HA", M::GetVolume, X86, false},    // static data
    {"?GetVolume@CNUVAPI@@QAGHXZ", M::GetVolume, X86, false}, // __stdcall member
    {"?GetVolume@CNUVAPI@@QAAHXZ", M::GetVolume, X86, false}, // __cdecl member
    {"?GetVolume@CNUVAPI@@QEAAHXZ", M::GetVolume, X86, false},
    {"?GetVolume@CNUVAPI@@QAEHXZ", M::GetVolume, X64, false},
    {"??0CNUVAPI@@QAE@XZ", M::Constructor, X64, false},
    {"_ZN7CNUVAPI9GetVolumeEv", M::GetVolume, X64, false}, // g++'s name
    {"GetVolume", M::GetVolume, X86, false},
    {"?GetVolume@CNUVAPI@@", M::GetVolume, X86, false}, // cut short
    {"?GetVolume@CNUVAPI@@Q", M::GetVolume, X86, false},
    {"", M::GetVolume, X86, false},
};

TEST(ServiceExports, MatchesTheClassAndMemberPartOfRealDecorations) {
    for (const NameCase& c : kNames) {
        EXPECT_EQ(IsServiceMemberName(c.name, c.member, c.abi), c.matches)
            << c.name << (c.abi == X86 ? " on x86" : " on x64");
    }
}

TEST(ServiceExports, NoNameMatchesTwoMembers) {
    for (const NameCase& c : kNames) {
        int members = 0;
        for (std::size_t m = 0; m < kServiceMemberCount; ++m) {
            members += IsServiceMemberName(c.name, static_cast<M>(m), c.abi) ? 1 : 0;
        }
        EXPECT_LE(members, 1) << c.name;
    }
}

// The export table of the maker's x86 library, with the copy assignment its compiler adds
// and another class of the same library.
std::vector<std::string> X86Library() {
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

TEST(ServiceExports, ChoosesOneExportForEveryMember) {
    const auto chosen = ChooseServiceExports(X86Library(), X86);
    ASSERT_TRUE(chosen);
    EXPECT_EQ((*chosen)[static_cast<std::size_t>(M::Constructor)], "??0CNUVAPI@@QAE@XZ");
    EXPECT_EQ((*chosen)[static_cast<std::size_t>(M::Destructor)], "??1CNUVAPI@@QAE@XZ");
    EXPECT_EQ((*chosen)[static_cast<std::size_t>(M::GetVolume)], "?GetVolume@CNUVAPI@@QAEHXZ");
    EXPECT_EQ((*chosen)[static_cast<std::size_t>(M::ExecMethod)],
              "?ExecMethod@CNUVAPI@@QAEH_KPAI@Z");
}

TEST(ServiceExports, AnUnusableLibraryBindsNothing) {
    auto missing = X86Library();
    missing.erase(missing.begin() + 6); // GetMute
    EXPECT_FALSE(ChooseServiceExports(missing, X86));

    auto overloaded = X86Library();
    overloaded.push_back("?ExecMethod@CNUVAPI@@QAEHIPAI@Z");
    EXPECT_FALSE(ChooseServiceExports(overloaded, X86)) << "two ExecMethod overloads";

    EXPECT_FALSE(ChooseServiceExports(X86Library(), X64)) << "the other ABI's library";
    EXPECT_FALSE(ChooseServiceExports({}, X86));
}

} // namespace
} // namespace nuv
