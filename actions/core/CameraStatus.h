// The camera bits of the service's status word 0x045B and the value that writes it back.
#pragma once

#include <cstdint>

namespace actions {

// ExecMethod selector that reads the status word: 0x045B with 0x100 in the high half.
constexpr std::uint64_t kCameraStatusQuery = 0x1000000045BULL;

// Bit 7 is set either way; bit 6 is set to switch the camera on and cleared to switch it
// off; every other bit is kept.
std::uint32_t NewCameraStatus(std::uint32_t word, bool switchOff);

// Method 0x045B in bits 0-15 and the new word's low 16 bits in bits 16-31.
std::uint64_t CameraWriteValue(std::uint32_t newWord);

} // namespace actions
