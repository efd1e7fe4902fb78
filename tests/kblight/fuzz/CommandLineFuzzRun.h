// One fuzz run of kelvkb's command line: the input is the arguments, separated by zero
// bytes, handed to the parser's entry point as the program would.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kblight::fuzz {

// Aborts when the parser neither gives an invocation nor says what is wrong.
void runCommandLineFuzzInput(const std::uint8_t* data, std::size_t size);

} // namespace kblight::fuzz
