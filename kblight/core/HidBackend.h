// The few HID operations the transport needs, so that everything above them builds and
// runs without Windows: the shipped library binds them to SetupAPI and hid.dll, the tests
// and the demo to the emulated controller.
#pragma once

#include "kblight/core/HidError.h"
#include "kblight/core/HidPath.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace kblight {

// What an open is for; each backend opens the interface as its system needs for that
// (HidSharing.h has Windows' access and sharing; hidraw has one open for every use).
enum class HidUse {
    // Attributes, capabilities and feature reports, beside any other open.
    Query,
    // Feature and output reports, beside other writers: the effect's rows.
    RowStream,
    // Output or input reports with the device to itself: a picture's blocks.
    PictureWrite,
    PictureRead,
};

struct HidAttributes {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The top-level collection's usage and its report lengths, report ID byte included.
struct HidCaps {
    std::uint16_t usage;
    std::uint16_t usagePage;
    std::uint16_t inputReportLength;
    std::uint16_t outputReportLength;
    std::uint16_t featureReportLength;
};

// One open handle of a HID interface; destroying it closes the handle.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    virtual std::optional<HidAttributes> attributes() = 0;
    // Takes the collection's preparsed data, reads its capabilities and frees it again.
    virtual std::optional<HidCaps> caps() = 0;
    virtual bool setFeature(const std::uint8_t* report, std::size_t length) = 0;
    virtual bool getFeature(std::uint8_t* report, std::size_t length) = 0;
    // Output and input reports: the number of bytes transferred, or none when the call
    // failed. A write the device has not taken, or a read that has no report, within the
    // limit fails; nothing waits longer.
    virtual std::optional<std::size_t> write(const std::uint8_t* report, std::size_t length,
                                             std::uint32_t limitMs) = 0;
    virtual std::optional<std::size_t> read(std::uint8_t* report, std::size_t length,
                                            std::uint32_t limitMs) = 0;
};

enum class InterfaceLookup { Found, NoMoreItems, EnumerationFailed, PathUnreadable };

// The HID device interfaces present when the set was taken; destroying it releases the set.
class HidInterfaceSet {
public:
    virtual ~HidInterfaceSet() = default;

    // The interface at this member index; path is written only when Found.
    virtual InterfaceLookup interfaceAt(std::uint32_t index, HidPath& path) = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;

    // None when the system gives no interface set.
    virtual std::unique_ptr<HidInterfaceSet> presentInterfaces() = 0;
    // None when the interface cannot be opened for this use.
    virtual std::unique_ptr<HidDevice> open(const HidPath& path, HidUse use) = 0;
    // Hands an export's record of the failed system call to its caller, as the platform
    // reports errors; nothing where there is no such channel.
    virtual void publishError(const HidError&) {}
};

} // namespace kblight
