// One HID interface the emulated machine presents, and the faults the emulated controller
// can be told to show.
#pragma once

#include "kblight/core/HidPath.h"
#include "kblight/emulator/ControllerModel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kblight {

struct EmulatedInterface {
    HidPath path;
    std::uint16_t vendorId = 0x048D;
    std::uint16_t productId = 0xCE00;
    std::uint16_t usage = 0x0001;
    std::uint16_t usagePage = 0xFF12;
    std::uint16_t inputReportLength = 65;
    std::uint16_t outputReportLength = 65;
    std::uint16_t featureReportLength = 9;
    // Opens of this interface reach the emulated controller.
    bool controller = false;
    // How the system fails to present it.
    bool enumerationFails = false;
    bool pathUnreadable = false;
    bool openRefused = false;
    bool attributesUnreadable = false;
    bool capsUnreadable = false;
};

// The controller's own collection on a usage page.
EmulatedInterface controllerInterface(std::uint16_t usagePage = 0xFF12);
// Another HID device: a plain keyboard collection of some other maker.
EmulatedInterface otherInterface(HidPath path);

struct EmulatedFaults {
    bool refuseOpens = false;
    bool rejectFeatureReports = false;
    bool failFeatureReads = false;
    // This many feature reads answer without echoing the command.
    int withheldEchoes = 0;
    // Every feature read answers these bytes.
    std::optional<EmulatedReply> forcedReply;
    bool failWrites = false;
    bool shortWrites = false;
    // Output reports are never taken: a wedged controller.
    bool stallWrites = false;
    bool failReads = false;
    bool shortReads = false;
    // Transfers that still succeed before the device is gone.
    std::optional<int> removeAfterTransfers;
    // Waited before each transfer, outside the emulator's lock.
    std::uint32_t latencyMicroseconds = 0;
};

} // namespace kblight
