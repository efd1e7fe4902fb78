// The popup's decoded pictures, kept so that showing a picture again costs no file read
// and no decode. An entry is found only by its full path together with the file's size
// and last-write time at decoding, so a file changed or replaced on disk is decoded
// again. Only pictures that decoded are kept. The cache is bounded by the bytes of its
// pixels: the least recently shown pictures go first, and a picture larger than the
// whole bound is never kept.
#pragma once

#include "display/core/PremultipliedPicture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace nuv {

// What identifies one version of a file besides its path.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWriteTime = 0;
    bool operator==(const FileStamp& other) const {
        return size == other.size && lastWriteTime == other.lastWriteTime;
    }
};

// The popup's bound: the 59 shipped pictures of 200 x 200 take about 9.2 MiB.
constexpr std::size_t kPictureCacheBytes = 16u * 1024 * 1024;

class PictureCache {
public:
    using Picture = std::shared_ptr<const PremultipliedPicture>;

    explicit PictureCache(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

    // The picture kept for this version of the file, now the most recently used; null
    // when none is kept. An entry of another version of the path is dropped.
    Picture Find(const std::wstring& path, const FileStamp& stamp);
    // Keeps the picture decoded from this version of the file, in place of any other
    // version, and drops the least recently used entries beyond the bound.
    void Keep(const std::wstring& path, const FileStamp& stamp, Picture picture);
    // Drops the entry of the path (the file is gone).
    void Forget(const std::wstring& path);

    std::size_t Bytes() const { return m_bytes; }
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        FileStamp stamp;
        Picture picture;
        std::list<std::wstring>::iterator use;
    };
    using Entries = std::map<std::wstring, Entry>;

    void Drop(Entries::iterator entry);

    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    Entries m_entries;
    // Paths from the most to the least recently used.
    std::list<std::wstring> m_uses;
};

} // namespace nuv
