#include "display/core/FailedPictures.h"

namespace nuv {

bool FailedPictures::Failed(const std::wstring& path, const FileStamp& stamp) const {
    const auto found = m_failed.find(path);
    return found != m_failed.end() && found->second == stamp;
}

void FailedPictures::Remember(const std::wstring& path, const FileStamp& stamp) {
    m_failed[path] = stamp;
}

void FailedPictures::Forget(const std::wstring& path) {
    m_failed.erase(path);
}

} // namespace nuv
