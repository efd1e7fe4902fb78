// The report sizes of a HID report descriptor's top-level collections, in the form the
// library's discovery takes them: each length in bytes including the report ID byte, as
// the system reports them elsewhere, and 0 for a kind of report the collection lacks.
#pragma once

#include "kblight/core/HidBackend.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kblight {

struct CollectionReports {
    HidCaps caps{};
    // Reports carry a report ID of their own (else the ID byte is 0 and not on the wire):
    // true for every collection once the descriptor has a Report ID item anywhere.
    bool numbered = false;
};

// The top-level collections in order; none when the descriptor is malformed (an item cut
// off, collections that do not nest, a pop without a push, a report beyond 65535 bytes,
// Report ID 0 or above 255, or a report without an ID in a descriptor that numbers its
// reports).
std::optional<std::vector<CollectionReports>> parseReportDescriptor(const std::uint8_t* bytes,
                                                                    std::size_t length);

} // namespace kblight
