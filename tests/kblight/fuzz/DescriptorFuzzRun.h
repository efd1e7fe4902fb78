// One fuzz run of a report descriptor as a device hands it over: the parser, and the
// hidapi backend taking a controller node's lengths and numbering from it and framing an
// input report with them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kblight::fuzz {

// Aborts when the parser's collections disagree about their numbering or the backend
// leaves a handle open.
void runDescriptorFuzzInput(const std::uint8_t* data, std::size_t size);

} // namespace kblight::fuzz
