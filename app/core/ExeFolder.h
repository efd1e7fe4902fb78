// The folder part of a program path.
#pragma once

#include <string>
#include <string_view>

namespace nuv {

// The path up to and including its last backslash; empty when it holds none.
std::wstring FolderOfPath(std::wstring_view path);

} // namespace nuv
