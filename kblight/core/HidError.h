// The system error of the last failing call of a HID exchange, kept per thread: the
// platform backend notes the failing call's name and error code where the call is made,
// an export clears the record when it is entered and hands it to its caller as it returns.
#pragma once

#include <cstdint>

namespace kblight {

struct HidError {
    const char* operation = nullptr; // none: no system call failed
    std::uint32_t code = 0;
};

// This thread's record.
HidError& threadHidError();

} // namespace kblight
