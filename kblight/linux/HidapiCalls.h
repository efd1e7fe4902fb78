// The hidapi calls the Linux backend makes, behind a seam so that the backend runs against
// a double in the tests: the hidraw flavour of hidapi on the machine, a scripted device in
// the tests. Every failing call reports the errno it left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kblight {

// A call's result (negative on failure, else a byte count) and errno right after it.
struct HidapiResult {
    int value;
    int error;
};

struct HidapiDeviceInfo {
    std::string path;
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// One open hid_device; destroying it closes it.
class HidapiHandle {
public:
    virtual ~HidapiHandle() = default;

    virtual HidapiResult sendFeatureReport(const std::uint8_t* data, std::size_t length) = 0;
    virtual HidapiResult getFeatureReport(std::uint8_t* data, std::size_t length) = 0;
    virtual HidapiResult write(const std::uint8_t* data, std::size_t length) = 0;
    // 0 when no report came within the limit.
    virtual HidapiResult readTimeout(std::uint8_t* data, std::size_t length, int milliseconds) = 0;
};

class HidapiCalls {
public:
    virtual ~HidapiCalls() = default;

    // The HID devices with these identifiers, one entry per top-level collection.
    virtual std::vector<HidapiDeviceInfo> enumerate(std::uint16_t vendorId,
                                                    std::uint16_t productId) = 0;
    // The device's report descriptor; none when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> reportDescriptor(const std::string& path) = 0;
    // None, with error set to errno, when the device cannot be opened.
    virtual std::unique_ptr<HidapiHandle> openPath(const std::string& path, int& error) = 0;
};

} // namespace kblight
