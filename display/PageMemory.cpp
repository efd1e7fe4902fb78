#include "display/PageMemory.h"

#include <windows.h>

#include <new>

namespace nuv {

namespace {

class PageResource : public std::pmr::memory_resource {
private:
    // Pages are aligned far beyond any alignment a pixel buffer asks for.
    void* do_allocate(std::size_t bytes, std::size_t) override {
        void* pages = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!pages) {
            throw std::bad_alloc();
        }
        return pages;
    }
    void do_deallocate(void* pages, std::size_t, std::size_t) override {
        VirtualFree(pages, 0, MEM_RELEASE);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

std::pmr::memory_resource* PageMemory() {
    static PageResource resource;
    return &resource;
}

} // namespace nuv
