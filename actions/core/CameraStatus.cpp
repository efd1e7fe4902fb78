#include "actions/core/CameraStatus.h"

namespace actions {

namespace {

constexpr std::uint32_t kCameraOnBit = 0x40;
constexpr std::uint32_t kCameraChangedBit = 0x80;
constexpr std::uint32_t kStatusMethod = 0x045B;

} // namespace

std::uint32_t NewCameraStatus(std::uint32_t word, bool switchOff) {
    return switchOff ? (word & ~kCameraOnBit) | kCameraChangedBit
                     : word | kCameraOnBit | kCameraChangedBit;
}

std::uint64_t CameraWriteValue(std::uint32_t newWord) {
    // The shift is done in 32 bits: the word's high half never reaches the service.
    return static_cast<std::uint32_t>(newWord << 16) | kStatusMethod;
}

} // namespace actions
