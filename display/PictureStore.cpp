#include "display/PictureStore.h"

#include "common/win/UniqueHandle.h"
#include "display/PictureFile.h"
#include "display/core/PngHeader.h"
#include "display/core/PopupGeometry.h"

#include <windows.h>

namespace nuv {

namespace {

std::uint64_t Join(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

} // namespace

bool PictureStore::Admits(const std::wstring& path) const {
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::uint8_t header[kPngHeaderBytes] = {};
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), header, sizeof header, &read, nullptr)) {
        return false;
    }
    const auto size = ReadPngSize(header, read);
    // A side the popup cannot draw, or pixels the cache cannot keep, are refused before
    // GDI+ would spend seconds and hundreds of megabytes decoding them.
    return size && size->width <= static_cast<std::uint32_t>(kMaxPopupSide) &&
           size->height <= static_cast<std::uint32_t>(kMaxPopupSide) &&
           m_cache.Fits(std::uint64_t{size->width} * size->height * sizeof(std::uint32_t));
}

PictureCache::Picture PictureStore::Decode(const std::wstring& path, const FileStamp& stamp) {
    PictureCache::Picture decoded;
    if (Admits(path)) {
        ++m_decodes;
        decoded = DecodePictureFile(path);
    }
    if (!decoded) {
        m_outcomes.Remember(path, stamp, std::nullopt);
        return nullptr;
    }
    m_outcomes.Remember(path, stamp,
                        PictureSize{static_cast<std::uint32_t>(decoded->width),
                                    static_cast<std::uint32_t>(decoded->height)});
    m_cache.Keep(path, stamp, decoded);
    return decoded;
}

std::optional<PictureTake> PictureStore::Take(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file)) {
        m_cache.Forget(path);
        m_outcomes.Forget(path);
        return std::nullopt;
    }
    const FileStamp stamp = {
        Join(file.nFileSizeHigh, file.nFileSizeLow),
        Join(file.ftLastWriteTime.dwHighDateTime, file.ftLastWriteTime.dwLowDateTime)};
    PictureCache::Picture pixels = m_cache.Find(path, stamp);
    if (!pixels) {
        const DecodeOutcome* outcome = m_outcomes.Find(path, stamp);
        if (outcome) {
            // Decoded or refused before: the pixels can wait for the push.
            if (!outcome->size) {
                return std::nullopt;
            }
            return PictureTake{path, stamp, *outcome->size, nullptr};
        }
        pixels = Decode(path, stamp);
        if (!pixels) {
            return std::nullopt;
        }
    }
    const PictureSize size = {static_cast<std::uint32_t>(pixels->width),
                              static_cast<std::uint32_t>(pixels->height)};
    return PictureTake{path, stamp, size, std::move(pixels)};
}

PictureCache::Picture PictureStore::Pixels(const PictureTake& take) {
    if (take.pixels) {
        return take.pixels;
    }
    if (PictureCache::Picture kept = m_cache.Find(take.path, take.stamp)) {
        return kept;
    }
    return Decode(take.path, take.stamp);
}

} // namespace nuv
