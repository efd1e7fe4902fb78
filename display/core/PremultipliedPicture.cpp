#include "display/core/PremultipliedPicture.h"

#include <algorithm>

namespace nuv {

void CopyToBottomUpDib(const PremultipliedPicture& picture, std::uint32_t* dibPixels) {
    const auto width = static_cast<std::size_t>(picture.width);
    for (int row = 0; row < picture.height; ++row) {
        const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(row) * width;
        std::copy(source, source + width,
                  dibPixels + static_cast<std::size_t>(picture.height - 1 - row) * width);
    }
}

} // namespace nuv
