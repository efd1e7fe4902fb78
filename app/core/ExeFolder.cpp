#include "app/core/ExeFolder.h"

namespace nuv {

std::wstring FolderOfPath(std::wstring_view path) {
    const auto slash = path.find_last_of(L'\\');
    if (slash == std::wstring_view::npos) {
        return {};
    }
    return std::wstring(path.substr(0, slash + 1));
}

} // namespace nuv
