// Which running processes are a given program file, by the full path of their image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvsetup {

struct ProcessImage {
    std::uint32_t id = 0;
    std::wstring path; // empty when the process could not be asked
};

// Ids of the processes whose image is that path (compared ignoring case, as the system
// compares file names), in list order.
std::vector<std::uint32_t> ProcessesWithImage(const std::vector<ProcessImage>& processes,
                                              std::wstring_view imagePath);

} // namespace nuvsetup
