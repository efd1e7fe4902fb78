// The Linux side of a program under Wine: Wine runs each Windows process as a Linux
// process, whose /proc entry (on drive Z:) tells what the Windows side cannot, such as
// the context switches of its threads and the memory it has written to.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace testsupport {

// The /proc folder of the Windows process's Linux process, with a trailing backslash;
// nothing when /proc is not readable.
std::optional<std::wstring> LinuxProcFolder(HANDLE process);

// A whole text file of /proc.
std::string ReadProcFile(const std::wstring& path);

// The number after "name:" on a line of a /proc text file; 0 when it is missing.
unsigned long long ProcField(const std::string& text, const std::string& name);

// Memory only this process holds and has written to (Private_Dirty of smaps_rollup):
// the heap, the stacks, and the sections of its program and libraries that Wine copied
// in, debugging information included.
std::size_t PrivateDirtyBytes(const std::wstring& procFolder);

} // namespace testsupport
