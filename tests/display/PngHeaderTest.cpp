#include "display/core/PngHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first 24 bytes of a PNG file of width x height.
Bytes Header(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
        }
    }
    return bytes;
}

Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(PngHeader, ReadsTheDeclaredSizeBeforeAnyPixel) {
    const struct {
        Bytes bytes;
        std::uint32_t width;
        std::uint32_t height;
    } sizes[] = {
        {Header(200, 200), 200, 200},
        {Header(8000, 8000), 8000, 8000},
        {Header(1, 0x7FFFFFFF), 1, 0x7FFFFFFF},
        {Header(0x01020304, 0x0A0B0C0D), 0x01020304, 0x0A0B0C0D}, // most significant first
    };
    for (const auto& s : sizes) {
        Bytes longer = s.bytes;
        longer.resize(64, 0xAB); // the rest of the file does not matter
        for (const Bytes& bytes : {s.bytes, longer}) {
            const auto size = nuv::ReadPngSize(bytes.data(), bytes.size());
            ASSERT_TRUE(size) << s.width << " x " << s.height;
            EXPECT_EQ(size->width, s.width);
            EXPECT_EQ(size->height, s.height);
        }
    }
}

TEST(PngHeader, GivesNothingForWhatIsNotTheStartOfAPngFile) {
    Bytes shortened = Header(200, 200);
    shortened.pop_back();
    const struct {
        const char* what;
        Bytes bytes;
    } refused[] = {
        {"nothing", {}},
        {"cut inside the height", shortened},
        {"another signature", With(Header(200, 200), 1, 'J')},
        {"a signature damaged by a text transfer", With(Header(200, 200), 4, '\n')},
        {"another first chunk", With(Header(200, 200), 15, 'X')},
        {"a header chunk of another length", With(Header(200, 200), 11, 14)},
        {"no width", Header(0, 200)},
        {"no height", Header(200, 0)},
        {"a width of 2^31", Header(0x80000000, 1)},
        {"a height of 2^32 - 1", Header(1, 0xFFFFFFFF)},
        {"GIF",
         {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(nuv::ReadPngSize(r.bytes.data(), r.bytes.size())) << r.what;
    }
}

} // namespace
