// Where the controller was found and the lengths of its reports.
#pragma once

#include "kblight/core/HidPath.h"

#include <cstdint>

namespace kblight {

constexpr std::uint32_t kControllerVendorId = 0x048D;
constexpr std::uint32_t kControllerProductId = 0xCE00;

// KeyboardType values.
constexpr std::uint8_t kNoKeyboard = 0;
constexpr std::uint8_t kKeyboardType1 = 1; // usage page 0xFF02 or 0xFF03
constexpr std::uint8_t kKeyboardType2 = 2; // usage page 0xFF12

struct DeviceRecord {
    // Empty: no controller found. Kept at any length; the system opens long paths too.
    HidPath DevicePath;
    std::uint32_t InputReportLength = 0;
    std::uint32_t OutputReportLength = 0;
    std::uint32_t FeatureReportLength = 0;
    std::uint8_t KeyboardType = kNoKeyboard;
    std::uint32_t VendorId = 0;
    std::uint32_t ProductId = 0;
};

} // namespace kblight
