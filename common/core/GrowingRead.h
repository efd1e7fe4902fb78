// Reading a text of unknown length, such as a module's path, through a call that fills a
// buffer of a given size. Platform-free, so its growth is tested natively.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace common {

// The call writes into a buffer of the given size and returns how many characters it
// wrote, the size itself when the text was cut short (as GetModuleFileNameW does), or 0 on
// failure. The buffer grows until the text fits; nothing when the call fails or the text
// is longer than limit.
template <typename Read>
std::optional<std::wstring> ReadGrowing(Read&& read, std::size_t limit = 32768) {
    // Room for an ordinary path first; a longer text doubles the buffer.
    for (std::size_t size = 260;; size *= 2) {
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
            return std::nullopt;
        }
    }
}

} // namespace common
