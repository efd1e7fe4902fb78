// The popup's pictures by file path: decoded once and kept (display/core/PictureCache.h)
// for as long as the file keeps its size and last-write time. A file is decoded only
// when its PNG header declares a size the popup can draw and the cache can keep; a file
// that gives no picture is not read again until it changes.
#pragma once

#include "display/core/FailedPictures.h"
#include "display/core/PictureCache.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nuv {

class PictureStore {
public:
    // The file's picture, or null when the file is missing or gives no picture (then
    // nothing is kept, so a repaired file shows at the next call).
    PictureCache::Picture Load(const std::wstring& path);

    // The popup hid at nowMs (GetTickCount64); see PictureCache for the idle release.
    void Hidden(std::uint64_t nowMs) { m_cache.Hidden(nowMs); }
    std::optional<std::uint64_t> ReleaseDueAt() const { return m_cache.ReleaseDueAt(); }
    bool ReleaseIfIdle(std::uint64_t nowMs) { return m_cache.ReleaseIfIdle(nowMs); }

    // Files whose pixels were decoded so far, and pictures kept now.
    std::size_t Decodes() const { return m_decodes; }
    std::size_t Kept() const { return m_cache.Count(); }

private:
    // Whether the file's header declares a picture worth decoding.
    bool Admits(const std::wstring& path) const;

    PictureCache m_cache{kPictureCacheBytes, kPictureIdleReleaseMs};
    FailedPictures m_failed;
    std::size_t m_decodes = 0;
};

} // namespace nuv
