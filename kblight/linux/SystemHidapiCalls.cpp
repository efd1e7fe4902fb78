#include "kblight/linux/SystemHidapiCalls.h"

#include <hidapi.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace kblight {

namespace {

class SystemHandle : public HidapiHandle {
public:
    explicit SystemHandle(hid_device* device) : m_device(device) {}
    ~SystemHandle() override { hid_close(m_device); }
    SystemHandle(const SystemHandle&) = delete;
    SystemHandle& operator=(const SystemHandle&) = delete;

    HidapiResult sendFeatureReport(const std::uint8_t* data, std::size_t length) override {
        errno = 0;
        const int value = hid_send_feature_report(m_device, data, length);
        return {value, errno};
    }
    HidapiResult getFeatureReport(std::uint8_t* data, std::size_t length) override {
        errno = 0;
        const int value = hid_get_feature_report(m_device, data, length);
        return {value, errno};
    }
    HidapiResult write(const std::uint8_t* data, std::size_t length) override {
        errno = 0;
        const int value = hid_write(m_device, data, length);
        return {value, errno};
    }
    HidapiResult readTimeout(std::uint8_t* data, std::size_t length, int milliseconds) override {
        errno = 0;
        const int value = hid_read_timeout(m_device, data, length, milliseconds);
        return {value, errno};
    }

private:
    hid_device* m_device;
};

} // namespace

SystemHidapiCalls::SystemHidapiCalls() {
    hid_init();
}

SystemHidapiCalls::~SystemHidapiCalls() {
    hid_exit();
}

std::vector<HidapiDeviceInfo> SystemHidapiCalls::enumerate(std::uint16_t vendorId,
                                                           std::uint16_t productId) {
    std::vector<HidapiDeviceInfo> devices;
    hid_device_info* const list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        if (info->path != nullptr) {
            devices.push_back({info->path, info->vendor_id, info->product_id});
        }
    }
    hid_free_enumeration(list);
    return devices;
}

std::optional<std::vector<std::uint8_t>>
SystemHidapiCalls::reportDescriptor(const std::string& path) {
    // "/dev/hidraw3" has its descriptor at /sys/class/hidraw/hidraw3/device/report_descriptor.
    const std::size_t slash = path.find_last_of('/');
    const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
    if (node.empty() || node == "." || node == "..") {
        return std::nullopt;
    }
    std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<HidapiHandle> SystemHidapiCalls::openPath(const std::string& path, int& error) {
    errno = 0;
    hid_device* const device = hid_open_path(path.c_str());
    error = errno;
    if (device == nullptr) {
        return nullptr;
    }
    return std::make_unique<SystemHandle>(device);
}

} // namespace kblight
