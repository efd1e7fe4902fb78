// The popup's decoded pictures, kept so that showing a picture again costs no file read
// and no decode. An entry is found only by its full path together with the file's size
// and last-write time at decoding, so a file changed or replaced on disk is decoded
// again. Only pictures that decoded are kept. The cache is bounded by the bytes of its
// pixels: the least recently shown pictures go first, and a picture larger than the
// whole bound is never kept. Keys are pressed in runs: once the popup has stayed hidden
// for the idle delay, everything kept is given back.
#pragma once

#include "display/core/FileStamp.h"
#include "display/core/PremultipliedPicture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace nuv {

// The popup's bound: 13 shipped pictures of 200 x 200, a run of the volume or the
// brightness key through all its 12 levels with room to spare.
constexpr std::size_t kPictureCacheBytes = 2u * 1024 * 1024;
// How long the popup stays hidden before its pictures are given back.
constexpr std::uint64_t kPictureIdleReleaseMs = 30000;

class PictureCache {
public:
    using Picture = std::shared_ptr<const PremultipliedPicture>;

    PictureCache(std::size_t maxBytes, std::uint64_t idleReleaseMs)
        : m_maxBytes(maxBytes), m_idleReleaseMs(idleReleaseMs) {}

    // Whether a picture of this many pixel bytes can be kept at all.
    bool Fits(std::uint64_t bytes) const { return bytes <= m_maxBytes; }

    // The picture kept for this version of the file, now the most recently used; null
    // when none is kept. An entry of another version of the path is dropped. A picture
    // found or kept is shown: that puts off the idle release until the next hide.
    Picture Find(const std::wstring& path, const FileStamp& stamp);
    // Keeps the picture decoded from this version of the file, in place of any other
    // version, and drops the least recently used entries beyond the bound.
    void Keep(const std::wstring& path, const FileStamp& stamp, Picture picture);
    // Drops the entry of the path (the file is gone).
    void Forget(const std::wstring& path);

    // The popup hid at nowMs (a steady clock in milliseconds).
    void Hidden(std::uint64_t nowMs);
    // When the idle release is due: nothing while the popup is shown, or once released.
    std::optional<std::uint64_t> ReleaseDueAt() const;
    // Drops everything kept once the popup has stayed hidden for the idle delay by
    // nowMs; true when it did.
    bool ReleaseIfIdle(std::uint64_t nowMs);

    std::size_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_entries.size(); }
    // The paths kept, from the most to the least recently shown.
    const std::list<std::wstring>& Order() const { return m_uses; }

private:
    struct Entry {
        FileStamp stamp;
        Picture picture;
        std::list<std::wstring>::iterator use;
    };
    using Entries = std::map<std::wstring, Entry>;

    void Drop(Entries::iterator entry);

    std::size_t m_maxBytes;
    std::uint64_t m_idleReleaseMs;
    std::size_t m_bytes = 0;
    Entries m_entries;
    // Paths from the most to the least recently used.
    std::list<std::wstring> m_uses;
    std::optional<std::uint64_t> m_hiddenAt;
};

} // namespace nuv
