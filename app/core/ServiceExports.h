// Which exports of the maker's service library NUV binds: each member of class CNUVAPI by
// its whole Microsoft decoration. A member is bound only when NUV can call it exactly as it
// calls it: access and `this` of an instance member, a calling convention NUV can use, and
// a result and parameters that are, in the ABI, the ones NUV passes and reads. Spellings
// the ABI cannot tell apart are the same here (int, long and their unsigned twins read
// from the accumulator; bool from its low byte; a 64-bit selector of either signedness; a
// pointer or reference to a 32-bit word; HWND or a plain pointer).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

enum class ServiceAbi { X86, X64 };

// The members NUV calls.
enum class ServiceMember : std::size_t {
    Constructor,
    Destructor,
    SetMainHandle,
    InitAPI,
    InitAudio,
    InitWMI,
    ExecMethod,
    WriteMethod,
    StartNUVAPIEvent,
    StopNUVAPIEvent,
    GetVolume,
    GetBrightness,
    GetMute,
};
constexpr std::size_t kServiceMemberCount = 13;

// How a member is called: on x64 there is one convention (`this` the first argument); on
// x86 __thiscall (`this` in ECX, the member removes its arguments), or a member declared
// __stdcall or __cdecl (`this` the first stack argument; the caller removes them for
// __cdecl).
enum class MemberConvention { ThisCall, StdCall, Cdecl };

// How the member's result is read: the whole 32-bit accumulator, or its low byte (bool,
// whose other bits are undefined). Constructors and destructors give none.
enum class ResultReading { None, Accumulator, LowByte };

struct BoundMember {
    std::string exportName;
    MemberConvention convention = MemberConvention::ThisCall;
    ResultReading result = ResultReading::None;
};

// The member as a user reads it: "CNUVAPI::InitWMI", "CNUVAPI::CNUVAPI".
std::string MemberDisplayName(ServiceMember member);
// Its name alone: "InitWMI", "CNUVAPI", "~CNUVAPI".
std::string_view MemberName(ServiceMember member);

// An export that shows the class has a virtual base: its virtual-base table (??_8) or
// the destructor that also destroys the virtual bases (??_D). The decorations of the
// constructor and destructor themselves do not show it. Nothing when none does.
std::optional<std::string> VirtualBaseMark(const std::vector<std::string>& exports);

// The binding of that export as that member, or nothing when the export is not that
// member or NUV cannot call it so.
std::optional<BoundMember> BindAsMember(std::string_view exportName, ServiceMember member,
                                        ServiceAbi abi);

// True when the export names that member (its name and class), callable or not.
bool NamesMember(std::string_view exportName, ServiceMember member);

enum class ExportProblem {
    None,
    // No export names the member.
    Missing,
    // Exports name it, but none can be called as NUV calls it.
    Uncallable,
    // Several can be called and none is preferred: which one the maker meant is unknown.
    Ambiguous,
};

struct ServiceExportChoice {
    // Every member's binding when problem is None.
    std::array<BoundMember, kServiceMemberCount> members;
    ExportProblem problem = ExportProblem::None;
    // The first member with the problem, and the exports that name it.
    ServiceMember member = ServiceMember::Constructor;
    std::vector<std::string> candidates;
};

// The export bound for each member. Among several exports naming a member, the callable
// ones are ranked: public before other access, then a plain `this` before a const,
// volatile or ref-qualified one; the constructor is the default constructor, else the
// compiler's default-argument closure. One callable export of the best rank is bound.
ServiceExportChoice ChooseServiceExports(const std::vector<std::string>& exports, ServiceAbi abi);

// The result as NUV reads it from the accumulator after the call.
int ReadResult(ResultReading reading, std::uint32_t accumulator);

} // namespace nuv
