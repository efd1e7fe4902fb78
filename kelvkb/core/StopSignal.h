// A request to stop, raised from a signal handler or a console control handler and seen by
// the thread that waits for a running effect.
#pragma once

#include <atomic>
#include <functional>

namespace kelvkb {

class StopSignal {
public:
    // Safe in a signal handler: it only sets a lock-free flag.
    void request() noexcept { m_requested.store(true); }
    bool requested() const noexcept { return m_requested.load(); }

    // Waits until done() is true (returns true) or a stop is requested (returns false).
    // A signal handler cannot wake a waiting thread, so the flag is looked at every few
    // milliseconds.
    bool waitUntil(const std::function<bool()>& done) const;

private:
    std::atomic<bool> m_requested{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from signal handlers");
};

} // namespace kelvkb
