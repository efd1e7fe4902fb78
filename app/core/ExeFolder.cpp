#include "app/core/ExeFolder.h"

namespace nuv {

std::wstring FolderOfPath(std::wstring_view path) {
    const auto slash = path.find_last_of(L'\\');
    if (slash == std::wstring_view::npos) {
        return {};
    }
    return std::wstring(path.substr(0, slash + 1));
}

std::optional<std::wstring>
ReadGrowing(const std::function<std::size_t(wchar_t*, std::size_t)>& read, std::size_t limit) {
    // Room for an ordinary path first; a path longer than that doubles the buffer.
    for (std::size_t size = 260; size <= limit * 2; size *= 2) {
        const std::size_t bounded = size < limit ? size : limit;
        std::wstring buffer(bounded, L'\0');
        const std::size_t length = read(buffer.data(), bounded);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < bounded) {
            buffer.resize(length);
            return buffer;
        }
        if (bounded == limit) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace nuv
