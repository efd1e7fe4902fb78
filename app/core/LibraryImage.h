// What a file offered as a library is, read from its first bytes: a Windows library for
// x86 or x64, one for another processor, or not a Windows library at all (no portable
// executable, or a program rather than a library). Lets NUV name the reason when a
// library will not load, in place of the loader's one code for all of them. Also what the
// loader itself would read: which sections hold code, and which libraries and functions
// the file imports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nuv {

enum class LibraryImage { NotWindowsLibrary, X86, X64, OtherProcessor };

// How many first bytes of a file ClassifyLibraryImage needs at most; an image's headers
// (with its section table) fit in them too.
constexpr std::size_t kLibraryImageHeadBytes = 4096;

LibraryImage ClassifyLibraryImage(const std::vector<unsigned char>& head);

// True when that offset from the image's start lies in a section marked executable, read
// from the image's headers (as loaded or as in the file: the section table is the same).
bool IsInExecutableSection(const std::vector<unsigned char>& headers, std::uint32_t offset);

// One library an image imports, with the functions it takes from it by name (by ordinal
// as "#N").
struct ImportedLibrary {
    std::string name;
    std::vector<std::string> functions;
};

// The import directory of a whole file of a 32- or 64-bit image; empty when it has none
// or the file cannot be read as one.
std::vector<ImportedLibrary> ReadImports(const std::vector<unsigned char>& file);

} // namespace nuv
