// A decoded picture as the popup keeps it: 32-bit pixels, top row first, each
// 0xAARRGGBB with the colour already multiplied by its alpha, which is what a
// per-pixel-alpha layered window takes, byte for byte, as a 32-bit DIB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace nuv {

struct PremultipliedPicture {
    // The pixels come from the memory given: the platform's choice of where a large
    // buffer that is given back must really go back.
    explicit PremultipliedPicture(
        std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : pixels(memory) {}

    int width = 0;
    int height = 0;
    std::pmr::vector<std::uint32_t> pixels; // width * height, top row first

    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

// Copies the picture into a bottom-up 32-bit DIB of exactly its size (the DIB's first
// row in memory is the picture's bottom row).
void CopyToBottomUpDib(const PremultipliedPicture& picture, std::uint32_t* dibPixels);

} // namespace nuv
