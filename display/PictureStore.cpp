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

PictureCache::Picture PictureStore::Load(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file)) {
        m_cache.Forget(path);
        m_failed.Forget(path);
        return nullptr;
    }
    const FileStamp stamp = {
        Join(file.nFileSizeHigh, file.nFileSizeLow),
        Join(file.ftLastWriteTime.dwHighDateTime, file.ftLastWriteTime.dwLowDateTime)};
    if (PictureCache::Picture kept = m_cache.Find(path, stamp)) {
        return kept;
    }
    if (m_failed.Failed(path, stamp)) {
        return nullptr;
    }
    PictureCache::Picture decoded;
    if (Admits(path)) {
        ++m_decodes;
        decoded = DecodePictureFile(path);
    }
    if (!decoded) {
        m_failed.Remember(path, stamp);
        return nullptr;
    }
    m_failed.Forget(path);
    m_cache.Keep(path, stamp, decoded);
    return decoded;
}

} // namespace nuv
