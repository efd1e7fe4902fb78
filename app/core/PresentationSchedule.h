// When the controller pushes the popup and the bar to the screen. Each notification's
// state (bar icons, text, timers) is applied at once, but while more notifications wait
// in the queue the screen is left as it is: pushing a picture that the next
// notification replaces is work nobody sees. What is held back is pushed when the queue
// is through, before a handler that may wait (the event table says which,
// app/core/EventTable.h), and at the latest once it has waited
// kMaxPresentationDelayMs, so the popup still answers at once during a long burst.
#pragma once

#include <cstdint>
#include <optional>

namespace nuv {

constexpr std::uint64_t kMaxPresentationDelayMs = 50;

class PresentationSchedule {
public:
    // A show changed what is to be on the screen.
    void Changed(std::uint64_t nowMs);
    bool Pending() const { return m_pendingSince.has_value(); }
    // After a notification: whether what is pending is pushed now.
    bool Due(bool notificationsWaiting, std::uint64_t nowMs) const;
    void Presented() { m_pendingSince.reset(); }

private:
    std::optional<std::uint64_t> m_pendingSince;
};

} // namespace nuv
