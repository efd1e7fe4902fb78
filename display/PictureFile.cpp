#include "display/PictureFile.h"

#include "common/win/UniqueHandle.h"
#include "display/PageMemory.h"

#include <shlwapi.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace nuv {

ImagePtr LoadPictureFile(const std::wstring& path) {
    win::UniqueCom<IStream> stream;
    if (FAILED(SHCreateStreamOnFileEx(path.c_str(), STGM_READ | STGM_SHARE_DENY_NONE,
                                      FILE_ATTRIBUTE_NORMAL, FALSE, nullptr, stream.put()))) {
        return nullptr;
    }
    Gdiplus::GpImage* loaded = nullptr;
    gdip::GdipLoadImageFromStream(stream.get(), &loaded);
    ImagePtr image(loaded);
    if (!image) {
        return nullptr;
    }
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    gdip::GdipGetImageType(image.get(), &type);
    if (type != Gdiplus::ImageTypeBitmap) {
        return nullptr;
    }
    return image;
}

std::shared_ptr<const PremultipliedPicture> DecodePictureFile(const std::wstring& path) {
    ImagePtr image = LoadPictureFile(path);
    if (!image) {
        return nullptr;
    }
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image.get());
    UINT width = 0;
    UINT height = 0;
    gdip::GdipGetImageWidth(image.get(), &width);
    gdip::GdipGetImageHeight(image.get(), &height);
    const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData locked = {};
    if (width == 0 || height == 0 ||
        gdip::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB,
                                 &locked) != Gdiplus::Ok) {
        return nullptr;
    }
    std::shared_ptr<PremultipliedPicture> picture;
    const std::uint64_t count = std::uint64_t{width} * height;
    if (count <= std::vector<std::uint32_t>().max_size()) {
        // A picture too large to copy is no picture, as one too large to decode.
        try {
            picture = std::make_shared<PremultipliedPicture>(PageMemory());
            picture->pixels.resize(static_cast<std::size_t>(count));
        } catch (const std::bad_alloc&) {
            picture.reset();
        }
    }
    if (picture) {
        picture->width = static_cast<int>(width);
        picture->height = static_cast<int>(height);
        const auto* rows = static_cast<const std::uint8_t*>(locked.Scan0);
        for (UINT row = 0; row < height; ++row) {
            std::memcpy(picture->pixels.data() + std::size_t{row} * width,
                        rows + static_cast<std::ptrdiff_t>(row) * locked.Stride,
                        std::size_t{width} * sizeof(std::uint32_t));
        }
    }
    gdip::GdipBitmapUnlockBits(bitmap, &locked);
    return picture;
}

} // namespace nuv
