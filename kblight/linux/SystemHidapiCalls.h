// The seam's calls on the machine: hidapi's hidraw flavour, and the report descriptor that
// the kernel shows for each hidraw node in sysfs (this hidapi has no call for it).
#pragma once

#include "kblight/linux/HidapiCalls.h"

namespace kblight {

class SystemHidapiCalls : public HidapiCalls {
public:
    SystemHidapiCalls();
    ~SystemHidapiCalls() override;
    SystemHidapiCalls(const SystemHidapiCalls&) = delete;
    SystemHidapiCalls& operator=(const SystemHidapiCalls&) = delete;

    std::vector<HidapiDeviceInfo> enumerate(std::uint16_t vendorId,
                                            std::uint16_t productId) override;
    std::optional<std::vector<std::uint8_t>> reportDescriptor(const std::string& path) override;
    std::unique_ptr<HidapiHandle> openPath(const std::string& path, int& error) override;
};

} // namespace kblight
