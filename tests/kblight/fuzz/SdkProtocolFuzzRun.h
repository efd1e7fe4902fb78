// One fuzz run of a client's byte stream through kelvkb serve's packet assembler and the
// session of one connection, the input cut into reads of varying size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kblight::fuzz {

// Aborts when the assembler holds more than one packet and a read, or a packet reaches
// the keyboard with colours or a mode out of its ranges.
void runSdkProtocolFuzzInput(const std::uint8_t* data, std::size_t size);

} // namespace kblight::fuzz
