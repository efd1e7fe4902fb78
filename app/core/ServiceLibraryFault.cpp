#include "app/core/ServiceLibraryFault.h"

namespace nuv {
namespace {

constexpr std::wstring_view kMessageStart = L"NUV cannot use the service library ";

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
    case LibraryFaultKind::MissingDependency:
        return L"Windows could not load it: the library " + Widen(fault.dependency) +
               L" it needs was not found" + SystemError(fault) + L".";
    case LibraryFaultKind::MissingImportedFunction:
        return L"Windows could not load it: the library " + Widen(fault.dependency) +
               L" it needs lacks the function " + Widen(fault.function) + SystemError(fault) + L".";
    case LibraryFaultKind::BrokenForwarder:
        return L"Its member " + member + L" forwards to " + Widen(fault.dependency) +
               L", which Windows could not load" + SystemError(fault) + L".";
    case LibraryFaultKind::MemberNotCode:
        return L"Its member " + member + L" (" + Joined(fault.candidates) + L") is not code.";
    case LibraryFaultKind::VirtualBase:
        return L"Its class CNUVAPI has a virtual base (" + Joined(fault.candidates) +
               L"), whose constructor and destructor NUV cannot call safely.";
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
    case LibraryFaultKind::NoCallGuard:
        return L"Windows could not give NUV the thread that reports a fault in it" +
               SystemError(fault) + L".";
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
    return std::wstring(kMessageStart) + std::wstring(path) + L"\n\n" + Reason(fault, objectBytes);
}

const wchar_t* FaultName(std::uint32_t code) {
    switch (code) {
    case 0xC0000005:
        return L"access violation";
    case 0xC0000006:
        return L"in-page error";
    case 0xC000001D:
        return L"illegal instruction";
    case 0xC0000096:
        return L"privileged instruction";
    case 0xC0000094:
        return L"integer division by zero";
    case 0xC0000095:
        return L"integer overflow";
    case 0xC00000FD:
        return L"stack overflow";
    case 0x80000002:
        return L"misaligned data";
    case 0xC000008C:
        return L"array bounds exceeded";
    case 0xC000008D: // denormal operand, division by zero, inexact, invalid, overflow,
    case 0xC000008E: // stack check, underflow: unmasked floating-point faults
    case 0xC000008F:
    case 0xC0000090:
    case 0xC0000091:
    case 0xC0000092:
    case 0xC0000093:
        return L"floating-point fault";
    default:
        return nullptr;
    }
}

std::size_t WriteCallFaultText(std::wstring_view path, const CallFault& fault, wchar_t* out,
                               std::size_t capacity) {
    if (capacity == 0) {
        return 0;
    }
    std::size_t length = 0;
    auto append = [&](std::wstring_view text) {
        for (const wchar_t c : text) {
            if (length + 1 < capacity) {
                out[length++] = c;
            }
        }
    };
    auto appendHex = [&](std::uint64_t value) {
        wchar_t digits[16];
        std::size_t count = 0;
        do {
            digits[count++] = L"0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        append(L"0x");
        while (count > 0) {
            append(std::wstring_view(&digits[--count], 1));
        }
    };
    append(kMessageStart);
    append(path);
    append(L"\n\nIts member CNUVAPI::");
    for (const char c : MemberName(fault.member)) {
        const wchar_t wide = static_cast<unsigned char>(c);
        append(std::wstring_view(&wide, 1));
    }
    append(L" crashed: ");
    const wchar_t* name = FaultName(fault.code);
    if (name) {
        append(name);
    } else {
        append(L"exception ");
        appendHex(fault.code);
    }
    append(L" at ");
    if (!fault.module.empty()) {
        append(fault.module);
        append(L"+");
    }
    appendHex(fault.offset);
    append(L".");
    out[length] = L'\0';
    return length;
}

} // namespace nuv
