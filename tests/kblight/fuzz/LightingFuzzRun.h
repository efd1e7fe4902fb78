// One fuzz run: the input decides a sequence of export calls with arbitrary request
// records and arguments, and how the emulated controller answers each (rejected and short
// reports, missing echoes, forced reply bytes, removal after a number of transfers).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kblight::fuzz {

// Aborts when the library leaves a device handle open.
void runLightingFuzzInput(const std::uint8_t* data, std::size_t size);

} // namespace kblight::fuzz
