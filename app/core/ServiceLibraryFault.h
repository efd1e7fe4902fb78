// Why NUV cannot use the service library it found (or did not find) beside itself, and the
// message that says so. Windows would refuse to start a program whose linked library is
// missing or lacks an entry point and name what is wrong; NUV, which binds the library
// itself, says the same in its own words before it constructs or calls anything.
#pragma once

#include "app/core/ServiceExports.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

enum class LibraryFaultKind {
    NotFound,
    NotWindowsLibrary,
    // A Windows library for the other of x86 and x64.
    OtherBitness,
    OtherProcessor,
    // The loader refused it for another reason (its start-up failed ...): the system's
    // error code and text.
    LoadRefused,
    // The loader refused it because a library it imports is not there (dependency), or
    // lacks a function it imports (dependency and function): read from its import table.
    MissingDependency,
    MissingImportedFunction,
    MissingMember,
    UncallableMember,
    AmbiguousMember,
    // The member's export forwards to a library or function Windows could not load
    // (dependency: the forwarder's target; the loader's error).
    BrokenForwarder,
    // The member's export lies outside the library's code: data under a member's name.
    MemberNotCode,
    // Its class has a virtual base (candidates: the export that shows it): its constructor
    // takes a hidden argument and its full destructor is another function, which NUV
    // cannot build safely.
    VirtualBase,
    // The maker's object reached past the storage NUV keeps for it.
    ObjectTooLarge,
    // Windows gave no memory for that storage: the system's error code and text.
    NoObjectStorage,
    // Windows gave no thread or handler for the guard of the calls: the same.
    NoCallGuard,
    // NUV's own folder, the only place it loads the library from, could not be read.
    NoProgramFolder,
};

struct LibraryFault {
    LibraryFaultKind kind = LibraryFaultKind::NotFound;
    // The program's own ABI: the library's is the other one for OtherBitness.
    ServiceAbi program = ServiceAbi::X64;
    // For LoadRefused, the missing dependency, the forwarder, NoObjectStorage and
    // NoCallGuard.
    unsigned long error = 0;
    std::wstring errorText;
    std::string dependency;
    std::string function;
    // For the member faults: the member and the exports that name it.
    ServiceMember member = ServiceMember::Constructor;
    std::vector<std::string> candidates;
};

// The fault of a choice of exports that failed.
LibraryFault FaultOfChoice(const ServiceExportChoice& choice, ServiceAbi program);

// The message box's text: the library's full path and the reason.
std::wstring DescribeLibraryFault(std::wstring_view path, const LibraryFault& fault,
                                  std::size_t objectBytes);

// A fault inside a call into the library, as the exception handler sees it.
struct CallFault {
    ServiceMember member = ServiceMember::Constructor;
    std::uint32_t code = 0;
    // The image the faulting instruction lies in, and its offset there; an empty module
    // when it lies in no image (then offset is the address itself).
    std::wstring_view module;
    std::uint64_t offset = 0;
};

// What the exception is in words ("access violation"), or null when it is not a fault of
// the processor or memory (a C++ exception, a debugger's message ...), which the library
// may handle itself.
const wchar_t* FaultName(std::uint32_t code);

// Writes the message for that fault ("...Its member CNUVAPI::InitWMI crashed: access
// violation at NUVAPI.dll+0x1037.") into out, cut to fit and always terminated, and
// returns its length. Touches no heap: the handler writes it while the faulting thread
// may hold the heap's lock.
std::size_t WriteCallFaultText(std::wstring_view path, const CallFault& fault, wchar_t* out,
                               std::size_t capacity);

} // namespace nuv
