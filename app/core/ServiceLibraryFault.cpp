#include "app/core/ServiceLibraryFault.h"

namespace nuv {
namespace {

// Decorations and member names are ASCII.
std::wstring Widen(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring Joined(const std::vector<std::string>& names) {
    std::wstring joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? L"" : L", ") + Widen(name);
    }
    return joined;
}

std::wstring Bits(ServiceAbi abi) {
    return abi == ServiceAbi::X86 ? L"32-bit" : L"64-bit";
}

// " (error 8: Not enough memory resources are available to process this command)".
std::wstring SystemError(const LibraryFault& fault) {
    return L" (error " + std::to_wstring(fault.error) +
           (fault.errorText.empty() ? L"" : L": " + fault.errorText) + L")";
}

std::wstring Reason(const LibraryFault& fault, std::size_t objectBytes) {
    const std::wstring member = Widen(MemberDisplayName(fault.member));
    switch (fault.kind) {
    case LibraryFaultKind::NotFound:
        return L"The file was not found.";
    case LibraryFaultKind::NotWindowsLibrary:
        return L"The file is not a Windows library.";
    case LibraryFaultKind::OtherBitness: {
        const ServiceAbi other =
            fault.program == ServiceAbi::X86 ? ServiceAbi::X64 : ServiceAbi::X86;
        return L"It is a " + Bits(other) + L" library; this NUV is a " + Bits(fault.program) +
               L" program and needs the " + Bits(fault.program) + L" one.";
    }
    case LibraryFaultKind::OtherProcessor:
        return L"It is a library for another kind of processor.";
    case LibraryFaultKind::LoadRefused:
        return L"Windows could not load it" + SystemError(fault) + L".";
    case LibraryFaultKind::MissingMember:
        return L"It lacks the member " + member + L".";
    case LibraryFaultKind::UncallableMember:
        return L"Its member " + member + L" has types NUV cannot call (" +
               Joined(fault.candidates) + L").";
    case LibraryFaultKind::AmbiguousMember:
        return L"It has more than one member " + member +
               L" that NUV could call, and none to prefer (" + Joined(fault.candidates) + L").";
    case LibraryFaultKind::ObjectTooLarge:
        return L"Its CNUVAPI object is larger than the " + std::to_wstring(objectBytes / 1024) +
               L" KiB that NUV keeps for it.";
    case LibraryFaultKind::NoObjectStorage:
        return L"Windows could not give NUV the " + std::to_wstring(objectBytes / 1024) +
               L" KiB of memory it keeps for its CNUVAPI object" + SystemError(fault) + L".";
    case LibraryFaultKind::NoProgramFolder:
        return L"NUV could not read the name of its own folder, the only one it loads the "
               L"library from.";
    }
    return {};
}

} // namespace

LibraryFault FaultOfChoice(const ServiceExportChoice& choice, ServiceAbi program) {
    LibraryFault fault;
    fault.program = program;
    fault.member = choice.member;
    fault.candidates = choice.candidates;
    switch (choice.problem) {
    case ExportProblem::Missing:
    case ExportProblem::None:
        fault.kind = LibraryFaultKind::MissingMember;
        break;
    case ExportProblem::Uncallable:
        fault.kind = LibraryFaultKind::UncallableMember;
        break;
    case ExportProblem::Ambiguous:
        fault.kind = LibraryFaultKind::AmbiguousMember;
        break;
    }
    return fault;
}

std::wstring DescribeLibraryFault(std::wstring_view path, const LibraryFault& fault,
                                  std::size_t objectBytes) {
    return L"NUV cannot use the service library " + std::wstring(path) + L"\n\n" +
           Reason(fault, objectBytes);
}

} // namespace nuv
