#include "tests/kelvkb/vm/controller/UhidDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace kblight::test {

namespace {

void copyText(const std::string& text, __u8* field, std::size_t size) {
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

} // namespace

UhidDevice::UhidDevice(const UhidIdentity& identity) {
    m_fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (m_fd < 0) {
        throw std::system_error(errno, std::generic_category(), "open /dev/uhid");
    }
    if (identity.descriptor.size() > HID_MAX_DESCRIPTOR_SIZE) {
        throw std::system_error(EINVAL, std::generic_category(), "report descriptor");
    }
    uhid_event event{};
    event.type = UHID_CREATE2;
    uhid_create2_req& create = event.u.create2;
    copyText(identity.name, create.name, sizeof create.name);
    copyText(identity.uniq, create.uniq, sizeof create.uniq);
    create.bus = identity.bus;
    create.vendor = identity.vendorId;
    create.product = identity.productId;
    create.rd_size = static_cast<__u16>(identity.descriptor.size());
    std::copy(identity.descriptor.begin(), identity.descriptor.end(), create.rd_data);
    if (!send(event)) {
        const int error = errno;
        ::close(m_fd);
        throw std::system_error(error, std::generic_category(), "create the device");
    }
    m_created = true;
}

UhidDevice::~UhidDevice() {
    if (m_created) {
        destroy();
    }
    ::close(m_fd);
}

bool UhidDevice::nextEvent(uhid_event& event) {
    event = {};
    const ssize_t got = ::read(m_fd, &event, sizeof event);
    return got >= static_cast<ssize_t>(sizeof event.type);
}

bool UhidDevice::answerGetReport(std::uint32_t id, const std::uint8_t* data, std::size_t length) {
    uhid_event event{};
    event.type = UHID_GET_REPORT_REPLY;
    event.u.get_report_reply.id = id;
    const std::size_t size = std::min<std::size_t>(length, UHID_DATA_MAX);
    event.u.get_report_reply.size = static_cast<__u16>(size);
    std::memcpy(event.u.get_report_reply.data, data, size);
    return send(event);
}

bool UhidDevice::refuseGetReport(std::uint32_t id, int error) {
    uhid_event event{};
    event.type = UHID_GET_REPORT_REPLY;
    event.u.get_report_reply.id = id;
    event.u.get_report_reply.err = static_cast<__u16>(error);
    return send(event);
}

bool UhidDevice::answerSetReport(std::uint32_t id, int error) {
    uhid_event event{};
    event.type = UHID_SET_REPORT_REPLY;
    event.u.set_report_reply.id = id;
    event.u.set_report_reply.err = static_cast<__u16>(error);
    return send(event);
}

bool UhidDevice::sendInput(const std::uint8_t* data, std::size_t length) {
    uhid_event event{};
    event.type = UHID_INPUT2;
    const std::size_t size = std::min<std::size_t>(length, UHID_DATA_MAX);
    event.u.input2.size = static_cast<__u16>(size);
    std::memcpy(event.u.input2.data, data, size);
    return send(event);
}

void UhidDevice::destroy() {
    if (!m_created) {
        return;
    }
    m_created = false;
    uhid_event event{};
    event.type = UHID_DESTROY;
    send(event);
}

// A uhid write takes the whole event or fails.
bool UhidDevice::send(const uhid_event& event) {
    return ::write(m_fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

} // namespace kblight::test
