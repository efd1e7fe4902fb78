#include "app/core/ServiceExports.h"

namespace nuv {
namespace {

// What each member's decorated name begins with: its name (the special names ??0 and ??1
// for the constructor and the destructor), then the class at the outermost scope.
constexpr std::array<std::string_view, kServiceMemberCount> kNamePrefixes = {
    "??0CNUVAPI@@",
    "??1CNUVAPI@@",
    "?SetMainHandle@CNUVAPI@@",
    "?InitAPI@CNUVAPI@@",
    "?InitAudio@CNUVAPI@@",
    "?InitWMI@CNUVAPI@@",
    "?ExecMethod@CNUVAPI@@",
    "?WriteMethod@CNUVAPI@@",
    "?StartNUVAPIEvent@CNUVAPI@@",
    "?StopNUVAPIEvent@CNUVAPI@@",
    "?GetVolume@CNUVAPI@@",
    "?GetBrightness@CNUVAPI@@",
    "?GetMute@CNUVAPI@@",
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The access code of a non-static member function: private, protected or public, plain or
// virtual. Static members (no `this`) and data members have other codes.
bool IsInstanceFunctionCode(char code) {
    return std::string_view("ABEFIJMNQRUV").find(code) != std::string_view::npos;
}

// After the access code: on x64 the pointer-size mark of `this` (E), then its cv-qualifier
// (A to D), then the calling convention: x86 __thiscall (E), x64 the default (A). Returns
// the rest of the name, or nothing when the member cannot be called as NUV calls it.
std::optional<std::string_view> AfterCallingConvention(std::string_view rest, ServiceAbi abi) {
    if (rest.empty() || !IsInstanceFunctionCode(rest[0])) {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    if (abi == ServiceAbi::X64) {
        if (rest.empty() || rest[0] != 'E') {
            return std::nullopt;
        }
        rest.remove_prefix(1);
    }
    if (rest.size() < 2 || rest[0] < 'A' || rest[0] > 'D') {
        return std::nullopt;
    }
    if (rest[1] != (abi == ServiceAbi::X86 ? 'E' : 'A')) {
        return std::nullopt;
    }
    return rest.substr(2);
}

} // namespace

bool IsServiceMemberName(std::string_view exportName, ServiceMember member, ServiceAbi abi) {
    const std::string_view prefix = kNamePrefixes[static_cast<std::size_t>(member)];
    if (!StartsWith(exportName, prefix)) {
        return false;
    }
    const auto rest = AfterCallingConvention(exportName.substr(prefix.size()), abi);
    if (!rest) {
        return false;
    }
    // The default constructor: an empty parameter list (a copy constructor has one).
    return member != ServiceMember::Constructor || *rest == "@XZ";
}

std::optional<ServiceExportNames> ChooseServiceExports(const std::vector<std::string>& exports,
                                                       ServiceAbi abi) {
    ServiceExportNames chosen;
    for (std::size_t i = 0; i < kServiceMemberCount; ++i) {
        for (const std::string& name : exports) {
            if (!IsServiceMemberName(name, static_cast<ServiceMember>(i), abi)) {
                continue;
            }
            if (!chosen[i].empty() && chosen[i] != name) {
                return std::nullopt;
            }
            chosen[i] = name;
        }
        if (chosen[i].empty()) {
            return std::nullopt;
        }
    }
    return chosen;
}

} // namespace nuv
