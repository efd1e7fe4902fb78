// The popup's pictures by file path: decoded once and kept (display/core/PictureCache.h)
// for as long as the file keeps its size and last-write time.
#pragma once

#include "display/core/PictureCache.h"

#include <string>

namespace nuv {

class PictureStore {
public:
    // The file's picture, or null when the file is missing or gives no picture (then
    // nothing is kept, so a repaired file shows at the next call).
    PictureCache::Picture Load(const std::wstring& path);

private:
    PictureCache m_cache{kPictureCacheBytes};
};

} // namespace nuv
