#include "display/core/PngHeader.h"

#include <cstring>

namespace nuv {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The IHDR chunk's length field (13) and type, right after the signature.
constexpr std::uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

} // namespace

std::optional<PictureSize> ReadPngSize(const std::uint8_t* bytes, std::size_t length) {
    if (length < kPngHeaderBytes || std::memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(bytes + 8, kHeaderChunk, sizeof kHeaderChunk) != 0) {
        return std::nullopt;
    }
    const PictureSize size = {BigEndian(bytes + 16), BigEndian(bytes + 20)};
    if (size.width == 0 || size.height == 0 || size.width > kMaxSide || size.height > kMaxSide) {
        return std::nullopt;
    }
    return size;
}

} // namespace nuv
