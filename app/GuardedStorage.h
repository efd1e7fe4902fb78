// Memory of its own for an object whose size is not published: zero-filled, page-aligned
// (so 16-byte aligned), followed at once by a wide tail of inaccessible address space, so
// that an object larger than the storage, even one written far past its end, faults at a
// known place instead of overwriting anything of NUV. Reserving the tail costs only
// address space.
#pragma once

#include "common/win/UniqueHandle.h"

#include <cstddef>

class GuardedStorage {
public:
    // Null storage when the address space cannot be had; error() says why.
    explicit GuardedStorage(std::size_t bytes);

    void* get() const { return m_memory.get(); }
    unsigned long error() const { return m_error; }
    std::size_t size() const { return m_bytes; }
    // The inaccessible address space after the storage.
    static constexpr std::size_t kTailBytes = 64 * 1024 * 1024;

    // True when an access at that address went past the storage's end into its tail.
    bool InGuard(const void* address) const;

private:
    win::UniqueVirtualMemory m_memory;
    std::size_t m_bytes = 0;
    std::size_t m_reserved = 0;
    unsigned long m_error = 0;
};
