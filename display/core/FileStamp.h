// What identifies one version of a file besides its path: its size and last-write time.
#pragma once

#include <cstdint>

namespace nuv {

struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWriteTime = 0;
    bool operator==(const FileStamp& other) const {
        return size == other.size && lastWriteTime == other.lastWriteTime;
    }
};

} // namespace nuv
