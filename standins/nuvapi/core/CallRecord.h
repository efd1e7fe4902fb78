// The lines the stand-in writes to its record file, one per call, so tests can check
// which calls the program made, in which order and with which values.
#pragma once

#include <cstdint>
#include <string>

namespace nuvapi {

// "ExecMethod 0x1000000047B": the selector in upper-case hexadecimal.
std::string ExecMethodRecord(std::uint64_t selector);

// "WriteMethod 0x00c0045b": the value in lower-case hexadecimal, at least 8 digits.
std::string WriteMethodRecord(std::uint64_t value);

} // namespace nuvapi
