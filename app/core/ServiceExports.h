// Which exports of the maker's service library NUV binds: each member of class CNUVAPI by
// its Microsoft-decorated name. The parameter types of the maker's header are not
// published, so a name is matched by its class and member part and by what NUV needs to
// call it: a non-static member function taking `this` as that ABI passes it (x86
// __thiscall; x64 its one convention), and for the constructor no arguments.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

enum class ServiceAbi { X86, X64 };

// The members NUV calls, in the order of ServiceExportNames.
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

// True when exportName is a decoration of that member under that ABI.
bool IsServiceMemberName(std::string_view exportName, ServiceMember member, ServiceAbi abi);

using ServiceExportNames = std::array<std::string, kServiceMemberCount>;

// The export bound for each member, from the library's export names; nothing when a member
// has no export, or more than one (an overload NUV could call with the wrong arguments).
std::optional<ServiceExportNames> ChooseServiceExports(const std::vector<std::string>& exports,
                                                       ServiceAbi abi);

} // namespace nuv
