// One thing that happened between the library and the emulated machine, in order.
#pragma once

#include "kblight/core/HidSharing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kblight {

struct WireEvent {
    enum class Kind { Open, Close, SetFeature, GetFeature, Write, Read, Pause };

    explicit WireEvent(Kind what) : kind(what) {}

    Kind kind;
    bool ok = true;
    HidAccess access = HidAccess::QueryOnly;
    HidShare share = HidShare::ReadWrite;
    // The report as handed over (sent) or as filled in (received).
    std::vector<std::uint8_t> bytes;
    std::size_t transferred = 0;
    // Pause length, or the time limit of a write or a read.
    std::uint32_t milliseconds = 0;
};

// One line per event: "open query rw", "set 16 00 03 00 00 00 00 E6", "write 65",
// "get failed", "pause 1", "close".
std::string describe(const WireEvent& event);
// The eight command bytes of a feature report, as "16 00 03 00 00 00 00 E6".
std::string commandText(const std::vector<std::uint8_t>& report);

} // namespace kblight
