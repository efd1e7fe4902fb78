#include "display/PictureStore.h"

#include "display/PictureFile.h"

#include <windows.h>

namespace nuv {

namespace {

std::uint64_t Join(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

} // namespace

PictureCache::Picture PictureStore::Load(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file)) {
        m_cache.Forget(path);
        return nullptr;
    }
    const FileStamp stamp = {
        Join(file.nFileSizeHigh, file.nFileSizeLow),
        Join(file.ftLastWriteTime.dwHighDateTime, file.ftLastWriteTime.dwLowDateTime)};
    if (PictureCache::Picture kept = m_cache.Find(path, stamp)) {
        return kept;
    }
    PictureCache::Picture decoded = DecodePictureFile(path);
    if (decoded) {
        m_cache.Keep(path, stamp, decoded);
    }
    return decoded;
}

} // namespace nuv
