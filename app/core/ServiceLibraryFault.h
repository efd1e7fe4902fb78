// Why NUV cannot use the service library it found (or did not find) beside itself, and the
// message that says so. Windows would refuse to start a program whose linked library is
// missing or lacks an entry point and name what is wrong; NUV, which binds the library
// itself, says the same in its own words before it constructs or calls anything.
#pragma once

#include "app/core/ServiceExports.h"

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
    // The loader refused it for another reason (a library it needs is missing, its
    // start-up failed): the system's error code and text.
    LoadRefused,
    MissingMember,
    UncallableMember,
    AmbiguousMember,
    // The maker's object reached past the storage NUV keeps for it.
    ObjectTooLarge,
    // Windows gave no memory for that storage: the system's error code and text.
    NoObjectStorage,
    // NUV's own folder, the only place it loads the library from, could not be read.
    NoProgramFolder,
};

struct LibraryFault {
    LibraryFaultKind kind = LibraryFaultKind::NotFound;
    // The program's own ABI: the library's is the other one for OtherBitness.
    ServiceAbi program = ServiceAbi::X64;
    // For LoadRefused and NoObjectStorage.
    unsigned long error = 0;
    std::wstring errorText;
    // For the member faults: the member and the exports that name it.
    ServiceMember member = ServiceMember::Constructor;
    std::vector<std::string> candidates;
};

// The fault of a choice of exports that failed.
LibraryFault FaultOfChoice(const ServiceExportChoice& choice, ServiceAbi program);

// The message box's text: the library's full path and the reason.
std::wstring DescribeLibraryFault(std::wstring_view path, const LibraryFault& fault,
                                  std::size_t objectBytes);

} // namespace nuv
