#include "display/core/PictureCache.h"

namespace nuv {

PictureCache::Picture PictureCache::Find(const std::wstring& path, const FileStamp& stamp) {
    auto found = m_entries.find(path);
    if (found == m_entries.end()) {
        return nullptr;
    }
    if (!(found->second.stamp == stamp)) {
        Drop(found);
        return nullptr;
    }
    m_uses.splice(m_uses.begin(), m_uses, found->second.use);
    m_hiddenAt.reset();
    return found->second.picture;
}

void PictureCache::Keep(const std::wstring& path, const FileStamp& stamp, Picture picture) {
    Forget(path);
    if (!picture || !Fits(picture->Bytes())) {
        return;
    }
    m_hiddenAt.reset();
    while (m_bytes + picture->Bytes() > m_maxBytes) {
        Drop(m_entries.find(m_uses.back()));
    }
    m_uses.push_front(path);
    m_bytes += picture->Bytes();
    m_entries.emplace(path, Entry{stamp, std::move(picture), m_uses.begin()});
}

void PictureCache::Forget(const std::wstring& path) {
    auto found = m_entries.find(path);
    if (found != m_entries.end()) {
        Drop(found);
    }
}

void PictureCache::Hidden(std::uint64_t nowMs) {
    m_hiddenAt = nowMs;
}

std::optional<std::uint64_t> PictureCache::ReleaseDueAt() const {
    if (!m_hiddenAt) {
        return std::nullopt;
    }
    return *m_hiddenAt + m_idleReleaseMs;
}

bool PictureCache::ReleaseIfIdle(std::uint64_t nowMs) {
    const auto due = ReleaseDueAt();
    if (!due || nowMs < *due) {
        return false;
    }
    m_entries.clear();
    m_uses.clear();
    m_bytes = 0;
    m_hiddenAt.reset();
    return true;
}

void PictureCache::Drop(Entries::iterator entry) {
    m_bytes -= entry->second.picture->Bytes();
    m_uses.erase(entry->second.use);
    m_entries.erase(entry);
}

} // namespace nuv
