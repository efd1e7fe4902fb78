#include "app/GuardedStorage.h"

#include <cstdint>

namespace {

std::size_t RoundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

} // namespace

GuardedStorage::GuardedStorage(std::size_t bytes) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // The storage ends on a page boundary; everything after it up to the end of the
    // reservation (the whole tail) is reserved and never committed, so any access there
    // faults.
    const std::size_t committed = RoundUp(bytes, system.dwPageSize);
    const std::size_t reserved = RoundUp(committed + kTailBytes, system.dwAllocationGranularity);
    win::UniqueVirtualMemory memory(VirtualAlloc(nullptr, reserved, MEM_RESERVE, PAGE_NOACCESS));
    if (!memory) {
        m_error = GetLastError();
        return;
    }
    void* start = VirtualAlloc(memory.get(), committed, MEM_COMMIT, PAGE_READWRITE);
    if (!start) {
        m_error = GetLastError();
        return;
    }
    // The object's end is the guard's start: a larger object touches the guard first.
    m_memory = std::move(memory);
    m_bytes = committed;
    m_reserved = reserved;
}

bool GuardedStorage::InGuard(const void* address) const {
    const auto base = reinterpret_cast<std::uintptr_t>(m_memory.get());
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return m_memory && at >= base + m_bytes && at < base + m_reserved;
}
