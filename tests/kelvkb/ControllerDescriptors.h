// The report descriptors of the keyboard's HID collections, as the test doubles present
// them: to hidapi's double at its seam and to the kernel through /dev/uhid in the VM.
#pragma once

#include <cstdint>
#include <vector>

namespace kblight::test {

// The controller's collection: 64-byte input and output, 8-byte feature reports, no
// report IDs.
inline std::vector<std::uint8_t> controllerDescriptor(std::uint8_t pageLow = 0x12) {
    return {0x06, pageLow, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
            0x00, 0x75,    0x08, 0x95, 0x40, 0x09, 0x02, 0x81, 0x02, 0x95, 0x40,
            0x09, 0x03,    0x91, 0x02, 0x95, 0x08, 0x09, 0x04, 0xB1, 0x02, 0xC0};
}

// A plain keyboard collection (the same keyboard's, or another maker's keyboard).
inline std::vector<std::uint8_t> keyboardDescriptor() {
    return {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0xC0};
}

} // namespace kblight::test
