// The size a PNG file declares in its header, read before any pixel is decoded: the
// file starts with the 8-byte signature and then the IHDR chunk, whose data begins with
// the width and the height, 4 bytes each, most significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace nuv {

// Bytes from the start of a PNG file up to the end of the height.
constexpr std::size_t kPngHeaderBytes = 24;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The width and height of the first `length` bytes of a file; nothing when they are
// not the start of a PNG file or declare an empty or invalid size (a side of 2^31 or
// more, which the format forbids).
std::optional<PictureSize> ReadPngSize(const std::uint8_t* bytes, std::size_t length);

} // namespace nuv
