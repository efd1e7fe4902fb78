// One HID device created in the kernel through /dev/uhid: the kernel binds its HID driver
// to it and gives it a hidraw node, and everything a program does with that node arrives
// here as an event to answer. Destroying the object removes the device.
#pragma once

#include <linux/uhid.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kblight::test {

struct UhidIdentity {
    std::string name;
    // The device's unique string, by which a test finds its hidraw node in sysfs.
    std::string uniq;
    std::uint16_t bus = 0x03; // USB
    std::uint32_t vendorId = 0;
    std::uint32_t productId = 0;
    std::vector<std::uint8_t> descriptor;
};

class UhidDevice {
public:
    // Throws std::system_error when /dev/uhid cannot be opened or takes no device.
    explicit UhidDevice(const UhidIdentity& identity);
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    // For poll(): readable when the kernel has an event.
    int fd() const { return m_fd; }
    // The next event; false when none could be read.
    bool nextEvent(uhid_event& event);

    // Each false when the kernel did not take it.
    bool answerGetReport(std::uint32_t id, const std::uint8_t* data, std::size_t length);
    bool refuseGetReport(std::uint32_t id, int error);
    bool answerSetReport(std::uint32_t id, int error);
    // An input report from the device's interrupt endpoint.
    bool sendInput(const std::uint8_t* data, std::size_t length);
    // Removes the device now (the kernel drops its hidraw node).
    void destroy();

private:
    bool send(const uhid_event& event);

    int m_fd = -1;
    bool m_created = false;
};

} // namespace kblight::test
