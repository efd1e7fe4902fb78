// The notifications of a flood: every kind of event that changes the popup or the bar,
// codes that do nothing, codes out of range, audio re-initialisation and an unknown
// wParam. Left out are the events that wait or act on the system (mute's pause, the
// camera programs and device, display power-off): a flood tests the program, not them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nuvctl {

struct Notification {
    std::uint64_t wParam;
    std::uint32_t lParam;
};

// The index-th notification of a flood; the mix repeats.
Notification FloodNotification(std::size_t index);

} // namespace nuvctl
