#include "app/core/LibraryImage.h"

#include <optional>

namespace nuv {
namespace {

constexpr std::size_t kNewHeaderOffsetField = 0x3C;
constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kCharacteristicDll = 0x2000;
constexpr std::uint16_t kOptionalMagic64 = 0x020B;
constexpr std::uint32_t kSectionExecutable = 0x20000000;
constexpr std::size_t kSectionHeaderBytes = 40;
constexpr std::size_t kImportDescriptorBytes = 20;
// Bounds on what is read of an import table, so a damaged file cannot keep NUV reading.
constexpr std::size_t kMaxImportedLibraries = 1024;
constexpr std::size_t kMaxImportedFunctions = 65536;
constexpr std::size_t kMaxNameBytes = 512;

std::uint64_t ReadLittle(const std::vector<unsigned char>& bytes, std::size_t at,
                         std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

bool Fits(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t size) {
    return at <= bytes.size() && bytes.size() - at >= size;
}

// The parts of the headers the readers below need.
struct Headers {
    bool is64 = false;
    std::size_t optionalHeader = 0;
    std::size_t sections = 0;
    std::size_t sectionCount = 0;
};

std::optional<Headers> ReadHeaders(const std::vector<unsigned char>& bytes) {
    if (!Fits(bytes, 0, kNewHeaderOffsetField + 4) || bytes[0] != 'M' || bytes[1] != 'Z') {
        return std::nullopt;
    }
    const std::size_t pe = ReadLittle(bytes, kNewHeaderOffsetField, 4);
    if (!Fits(bytes, pe, 24 + 2) || ReadLittle(bytes, pe, 4) != 0x00004550) {
        return std::nullopt;
    }
    Headers headers;
    headers.sectionCount = ReadLittle(bytes, pe + 6, 2);
    const std::size_t optionalSize = ReadLittle(bytes, pe + 20, 2);
    headers.optionalHeader = pe + 24;
    headers.is64 = ReadLittle(bytes, headers.optionalHeader, 2) == kOptionalMagic64;
    headers.sections = headers.optionalHeader + optionalSize;
    if (!Fits(bytes, headers.sections, headers.sectionCount * kSectionHeaderBytes)) {
        return std::nullopt;
    }
    return headers;
}

struct Section {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    std::uint32_t fileOffset = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t characteristics = 0;
};

Section SectionAt(const std::vector<unsigned char>& bytes, const Headers& headers,
                  std::size_t index) {
    const std::size_t at = headers.sections + index * kSectionHeaderBytes;
    Section section;
    section.size = static_cast<std::uint32_t>(ReadLittle(bytes, at + 8, 4));
    section.address = static_cast<std::uint32_t>(ReadLittle(bytes, at + 12, 4));
    section.fileSize = static_cast<std::uint32_t>(ReadLittle(bytes, at + 16, 4));
    section.fileOffset = static_cast<std::uint32_t>(ReadLittle(bytes, at + 20, 4));
    section.characteristics = static_cast<std::uint32_t>(ReadLittle(bytes, at + 36, 4));
    // A section's size in memory may be written as 0: then its size in the file counts.
    if (section.size == 0) {
        section.size = section.fileSize;
    }
    return section;
}

// Where that address of the loaded image lies in the file; nothing outside every section.
std::optional<std::size_t> FileOffsetOf(const std::vector<unsigned char>& file,
                                        const Headers& headers, std::uint64_t address) {
    for (std::size_t i = 0; i < headers.sectionCount; ++i) {
        const Section section = SectionAt(file, headers, i);
        if (address >= section.address && address - section.address < section.fileSize) {
            const std::size_t at = section.fileOffset + (address - section.address);
            return at < file.size() ? std::optional(at) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> NameAt(const std::vector<unsigned char>& file, const Headers& headers,
                                  std::uint64_t address) {
    auto at = FileOffsetOf(file, headers, address);
    if (!at) {
        return std::nullopt;
    }
    std::string name;
    for (std::size_t i = *at; i < file.size() && name.size() < kMaxNameBytes; ++i) {
        if (file[i] == 0) {
            return name;
        }
        name.push_back(static_cast<char>(file[i]));
    }
    return std::nullopt;
}

std::vector<std::string> ImportedFunctions(const std::vector<unsigned char>& file,
                                           const Headers& headers, std::uint64_t thunks) {
    std::vector<std::string> functions;
    const std::size_t thunkBytes = headers.is64 ? 8 : 4;
    const std::uint64_t byOrdinal = std::uint64_t{1} << (thunkBytes * 8 - 1);
    auto at = FileOffsetOf(file, headers, thunks);
    while (at && Fits(file, *at, thunkBytes) && functions.size() < kMaxImportedFunctions) {
        const std::uint64_t thunk = ReadLittle(file, *at, thunkBytes);
        if (thunk == 0) {
            break;
        }
        if (thunk & byOrdinal) {
            functions.push_back("#" + std::to_string(thunk & 0xFFFF));
        } else if (auto name = NameAt(file, headers, (thunk & 0x7FFFFFFF) + 2)) {
            functions.push_back(std::move(*name));
        }
        *at += thunkBytes;
    }
    return functions;
}

} // namespace

LibraryImage ClassifyLibraryImage(const std::vector<unsigned char>& head) {
    if (head.size() < kNewHeaderOffsetField + 4 || head[0] != 'M' || head[1] != 'Z') {
        return LibraryImage::NotWindowsLibrary;
    }
    const std::size_t pe = ReadLittle(head, kNewHeaderOffsetField, 4);
    // The signature, then the file header: machine (2 bytes) ... characteristics at 18.
    if (pe > head.size() || head.size() - pe < 24 || ReadLittle(head, pe, 4) != 0x00004550) {
        return LibraryImage::NotWindowsLibrary;
    }
    if ((ReadLittle(head, pe + 22, 2) & kCharacteristicDll) == 0) {
        return LibraryImage::NotWindowsLibrary;
    }
    switch (ReadLittle(head, pe + 4, 2)) {
    case kMachineI386:
        return LibraryImage::X86;
    case kMachineAmd64:
        return LibraryImage::X64;
    default:
        return LibraryImage::OtherProcessor;
    }
}

bool IsInExecutableSection(const std::vector<unsigned char>& headers, std::uint32_t offset) {
    const auto read = ReadHeaders(headers);
    if (!read) {
        return false;
    }
    for (std::size_t i = 0; i < read->sectionCount; ++i) {
        const Section section = SectionAt(headers, *read, i);
        if (offset >= section.address && offset - section.address < section.size) {
            return (section.characteristics & kSectionExecutable) != 0;
        }
    }
    return false;
}

std::vector<ImportedLibrary> ReadImports(const std::vector<unsigned char>& file) {
    std::vector<ImportedLibrary> libraries;
    const auto headers = ReadHeaders(file);
    if (!headers) {
        return libraries;
    }
    // The import directory is the second data directory, after the optional header's
    // fixed part (96 bytes for 32-bit images, 112 for 64-bit ones) and the export one.
    const std::size_t directory = headers->optionalHeader + (headers->is64 ? 112 : 96) + 8;
    if (directory + 8 > headers->sections) {
        return libraries;
    }
    auto at = FileOffsetOf(file, *headers, ReadLittle(file, directory, 4));
    while (at && Fits(file, *at, kImportDescriptorBytes) &&
           libraries.size() < kMaxImportedLibraries) {
        const std::uint64_t lookup = ReadLittle(file, *at, 4);
        const std::uint64_t name = ReadLittle(file, *at + 12, 4);
        const std::uint64_t addresses = ReadLittle(file, *at + 16, 4);
        if (name == 0) {
            break;
        }
        ImportedLibrary library;
        library.name = NameAt(file, *headers, name).value_or("");
        // Some linkers leave the lookup table out; the address table holds the same then.
        library.functions = ImportedFunctions(file, *headers, lookup != 0 ? lookup : addresses);
        libraries.push_back(std::move(library));
        *at += kImportDescriptorBytes;
    }
    return libraries;
}

} // namespace nuv
