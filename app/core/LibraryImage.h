// What a file offered as a library is, read from its first bytes: a Windows library for
// x86 or x64, one for another processor, or not a Windows library at all (no portable
// executable, or a program rather than a library). Lets NUV name the reason when a
// library will not load, in place of the loader's one code for all of them.
#pragma once

#include <cstddef>
#include <vector>

namespace nuv {

enum class LibraryImage { NotWindowsLibrary, X86, X64, OtherProcessor };

// How many first bytes of a file ClassifyLibraryImage needs at most.
constexpr std::size_t kLibraryImageHeadBytes = 4096;

LibraryImage ClassifyLibraryImage(const std::vector<unsigned char>& head);

} // namespace nuv
