// Memory for the popup's pixels straight from the system's pages: each buffer is its
// own allocation, and freeing it gives its pages back at once. From the process heap a
// freed picture would stay committed among the decoder's smaller blocks, so the memory
// NUV gives back when it is idle would not leave the process.
#pragma once

#include <memory_resource>

namespace nuv {

// The one page-memory resource of the process.
std::pmr::memory_resource* PageMemory();

} // namespace nuv
