// The popup's pictures by file path: decoded once and kept (display/core/PictureCache.h)
// for as long as the file keeps its size and last-write time. A file is decoded only
// when its PNG header declares a size the popup can draw and the cache can keep; a file
// that gives no picture is not read again until it changes. A show takes a picture
// first and needs its pixels only when it is pushed, so a file that decoded before is
// decoded again only for a push: a flood of notifications takes many pictures and
// pushes few.
#pragma once

#include "display/core/DecodeOutcomes.h"
#include "display/core/PictureCache.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nuv {

// A picture as a show takes it: the file's version and size, with its pixels when they
// are at hand.
struct PictureTake {
    std::wstring path;
    FileStamp stamp;
    PictureSize size;
    PictureCache::Picture pixels;
};

class PictureStore {
public:
    // The file's picture, or nothing when the file is missing or gives no picture (then
    // nothing is kept, so a repaired file shows at the next call). A file never decoded
    // in this version is decoded now.
    std::optional<PictureTake> Take(const std::wstring& path);
    // The take's pixels: kept, or decoded again now; null when the file no longer
    // decodes.
    PictureCache::Picture Pixels(const PictureTake& take);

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
    // Decodes the file, keeps its pixels and remembers the outcome.
    PictureCache::Picture Decode(const std::wstring& path, const FileStamp& stamp);

    PictureCache m_cache{kPictureCacheBytes, kPictureIdleReleaseMs};
    DecodeOutcomes m_outcomes;
    std::size_t m_decodes = 0;
};

} // namespace nuv
