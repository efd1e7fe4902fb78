#include "app/core/LibraryImage.h"

#include <cstdint>

namespace nuv {
namespace {

constexpr std::size_t kNewHeaderOffsetField = 0x3C;
constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kCharacteristicDll = 0x2000;

std::uint32_t ReadLittle(const std::vector<unsigned char>& bytes, std::size_t at,
                         std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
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

} // namespace nuv
