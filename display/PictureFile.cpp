#include "display/PictureFile.h"

#include "common/win/UniqueHandle.h"

#include <shlwapi.h>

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

} // namespace nuv
