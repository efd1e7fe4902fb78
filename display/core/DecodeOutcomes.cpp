#include "display/core/DecodeOutcomes.h"

namespace nuv {

const DecodeOutcome* DecodeOutcomes::Find(const std::wstring& path, const FileStamp& stamp) const {
    const auto found = m_outcomes.find(path);
    return found != m_outcomes.end() && found->second.stamp == stamp ? &found->second : nullptr;
}

void DecodeOutcomes::Remember(const std::wstring& path, const FileStamp& stamp,
                              std::optional<PictureSize> size) {
    m_outcomes[path] = DecodeOutcome{stamp, size};
}

void DecodeOutcomes::Forget(const std::wstring& path) {
    m_outcomes.erase(path);
}

} // namespace nuv
