// The folder part of a program path, and reading that path whatever its length.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuv {

// The path up to and including its last backslash; empty when it holds none.
std::wstring FolderOfPath(std::wstring_view path);

// Reads a text of unknown length with a call that writes into a buffer of the given size
// and returns how many characters it wrote, the size itself when the text was cut short
// (as GetModuleFileNameW does), or 0 on failure. The buffer grows until the text fits;
// nothing when the call fails or the text is longer than limit.
std::optional<std::wstring>
ReadGrowing(const std::function<std::size_t(wchar_t*, std::size_t)>& read,
            std::size_t limit = 32768);

} // namespace nuv
